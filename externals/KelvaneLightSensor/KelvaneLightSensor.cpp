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
    PROPERTY(KelvaneLightSensor, DataInterval),
    GETTER(KelvaneLightSensor, MaxDataInterval),
    GETTER(KelvaneLightSensor, MaxIlluminance),
    GETTER(KelvaneLightSensor, MaxIlluminanceChangeTrigger),
    GETTER(KelvaneLightSensor, MinDataInterval),
    GETTER(KelvaneLightSensor, MinIlluminance),
    GETTER(KelvaneLightSensor, MinIlluminanceChangeTrigger),
    GETTER(KelvaneLightSensor, Illuminance),
    PROPERTY(KelvaneLightSensor, IlluminanceChangeTrigger),
};

const EventRow events[] = {
    EVENT(KelvaneLightSensor, IlluminanceChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(light_sensor, messages, events);
}
