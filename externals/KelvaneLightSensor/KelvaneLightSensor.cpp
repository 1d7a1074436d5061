#include "channel_object.h"

#include <kelvane22/LightSensor.h>

using namespace kelvane;

namespace {

const ChannelClass light_sensor{
    "KelvaneLightSensor",
    KelvaneLightSensor_create,
    KelvaneLightSensor_delete,
    ERROR_OUTLET,
    "Measure illuminance",
    "Reads the illuminance of a light sensor channel, with its limits, change trigger and data interval. While started, the channel's data events leave the left outlet.",
    {"Environment"},
};

const MessageRow messages[] = {
    QUANTITY_SENSOR_ROWS(KelvaneLightSensor, Illuminance, "illuminance", "sensor", ", in lux",
                         "the illuminance the sensor measures now, in lux",
                         "the illuminance change trigger, in lux: how far the illuminance must move before illuminanceChange is sent"),
};

const EventRow events[] = {
    EVENT(KelvaneLightSensor, IlluminanceChange,
          "Sent when the illuminance changes past the change trigger, with the illuminance in lux.")
        .also_reported_by("getIlluminance"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(light_sensor, messages, events);
}
