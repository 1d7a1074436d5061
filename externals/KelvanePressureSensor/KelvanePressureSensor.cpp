#include "channel_object.h"

#include <kelvane22/PressureSensor.h>

using namespace kelvane;

namespace {

const ChannelClass pressure_sensor{
    "KelvanePressureSensor",
    KelvanePressureSensor_create,
    KelvanePressureSensor_delete,
    ERROR_OUTLET,
    "Measure pressure",
    "Reads the pressure of a pressure sensor channel, with its limits, change trigger and data interval. While started, the channel's data events leave the left outlet.",
    {"Environment"},
};

const MessageRow messages[] = {
    INTEGER_GETTER(KelvanePressureSensor, DataInterval),
    INTEGER_SETTER(KelvanePressureSensor, DataInterval),
    INTEGER_GETTER(KelvanePressureSensor, MaxDataInterval),
    FLOAT_GETTER(KelvanePressureSensor, MaxPressure),
    FLOAT_GETTER(KelvanePressureSensor, MaxPressureChangeTrigger),
    INTEGER_GETTER(KelvanePressureSensor, MinDataInterval),
    FLOAT_GETTER(KelvanePressureSensor, MinPressure),
    FLOAT_GETTER(KelvanePressureSensor, MinPressureChangeTrigger),
    FLOAT_GETTER(KelvanePressureSensor, Pressure),
    FLOAT_GETTER(KelvanePressureSensor, PressureChangeTrigger),
    FLOAT_SETTER(KelvanePressureSensor, PressureChangeTrigger),
};

const EventRow events[] = {
    EVENT(KelvanePressureSensor, PressureChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(pressure_sensor, messages, events);
}
