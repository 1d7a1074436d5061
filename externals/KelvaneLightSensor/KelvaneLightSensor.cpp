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
    INTEGER_GETTER(KelvaneLightSensor, DataInterval),
    INTEGER_SETTER(KelvaneLightSensor, DataInterval),
    INTEGER_GETTER(KelvaneLightSensor, MaxDataInterval),
    FLOAT_GETTER(KelvaneLightSensor, MaxIlluminance),
    FLOAT_GETTER(KelvaneLightSensor, MaxIlluminanceChangeTrigger),
    INTEGER_GETTER(KelvaneLightSensor, MinDataInterval),
    FLOAT_GETTER(KelvaneLightSensor, MinIlluminance),
    FLOAT_GETTER(KelvaneLightSensor, MinIlluminanceChangeTrigger),
    FLOAT_GETTER(KelvaneLightSensor, Illuminance),
    FLOAT_GETTER(KelvaneLightSensor, IlluminanceChangeTrigger),
    FLOAT_SETTER(KelvaneLightSensor, IlluminanceChangeTrigger),
};

const EventRow events[] = {
    EVENT(KelvaneLightSensor, IlluminanceChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(light_sensor, messages, events);
}
