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
    PROPERTY(KelvanePressureSensor, DataInterval),
    GETTER(KelvanePressureSensor, MaxDataInterval),
    GETTER(KelvanePressureSensor, MaxPressure),
    GETTER(KelvanePressureSensor, MaxPressureChangeTrigger),
    GETTER(KelvanePressureSensor, MinDataInterval),
    GETTER(KelvanePressureSensor, MinPressure),
    GETTER(KelvanePressureSensor, MinPressureChangeTrigger),
    GETTER(KelvanePressureSensor, Pressure),
    PROPERTY(KelvanePressureSensor, PressureChangeTrigger),
};

const EventRow events[] = {
    EVENT(KelvanePressureSensor, PressureChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(pressure_sensor, messages, events);
}
