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
    INTEGER_GETTER(KelvanePHSensor, DataInterval),
    INTEGER_SETTER(KelvanePHSensor, DataInterval),
    INTEGER_GETTER(KelvanePHSensor, MaxDataInterval),
    FLOAT_GETTER(KelvanePHSensor, MaxPH),
    FLOAT_GETTER(KelvanePHSensor, MaxPHChangeTrigger),
    INTEGER_GETTER(KelvanePHSensor, MinDataInterval),
    FLOAT_GETTER(KelvanePHSensor, MinPH),
    FLOAT_GETTER(KelvanePHSensor, MinPHChangeTrigger),
    FLOAT_GETTER(KelvanePHSensor, PH),
    FLOAT_GETTER(KelvanePHSensor, PHChangeTrigger),
    FLOAT_SETTER(KelvanePHSensor, PHChangeTrigger),
    FLOAT_GETTER(KelvanePHSensor, CorrectionTemperature),
    FLOAT_SETTER(KelvanePHSensor, CorrectionTemperature),
    FLOAT_GETTER(KelvanePHSensor, MinCorrectionTemperature),
    FLOAT_GETTER(KelvanePHSensor, MaxCorrectionTemperature),
};

const EventRow events[] = {
    EVENT(KelvanePHSensor, PHChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(ph_sensor, messages, events);
}
