#include "channel_object.h"

#include <kelvane22/PHSensor.h>

using namespace kelvane;

namespace {

const ChannelClass ph_sensor{
    "KelvanePHSensor",
    KelvanePHSensor_create,
    KelvanePHSensor_delete,
    ERROR_OUTLET,
    "Measure pH",
    "Reads the pH of a pH sensor channel, with its limits, correction temperature, change trigger and data interval. While started, the channel's data events leave the left outlet.",
    {"Environment"},
};

const MessageRow messages[] = {
    PROPERTY(KelvanePHSensor, DataInterval),
    GETTER(KelvanePHSensor, MaxDataInterval),
    GETTER(KelvanePHSensor, MaxPH),
    GETTER(KelvanePHSensor, MaxPHChangeTrigger),
    GETTER(KelvanePHSensor, MinDataInterval),
    GETTER(KelvanePHSensor, MinPH),
    GETTER(KelvanePHSensor, MinPHChangeTrigger),
    GETTER(KelvanePHSensor, PH),
    PROPERTY(KelvanePHSensor, PHChangeTrigger),
    PROPERTY_WITH_LIMITS(KelvanePHSensor, CorrectionTemperature),
};

const EventRow events[] = {
    EVENT(KelvanePHSensor, PHChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(ph_sensor, messages, events);
}
