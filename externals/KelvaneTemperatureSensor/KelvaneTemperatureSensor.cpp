#include "channel_object.h"

#include <kelvane22/TemperatureSensor.h>

using namespace kelvane;

namespace {

const ChannelClass temperature_sensor{
    "KelvaneTemperatureSensor",
    KelvaneTemperatureSensor_create,
    KelvaneTemperatureSensor_delete,
    ERROR_OUTLET,
    "Measure temperature",
    "Reads the temperature of a temperature sensor channel, with its RTD and thermocouple types, wiring, limits, change trigger and data interval. While started, the channel's data events leave the left outlet.",
    {"Environment"},
};

const MessageRow messages[] = {
    PROPERTY(KelvaneTemperatureSensor, DataInterval),
    GETTER(KelvaneTemperatureSensor, MaxDataInterval),
    GETTER(KelvaneTemperatureSensor, MaxTemperature),
    GETTER(KelvaneTemperatureSensor, MaxTemperatureChangeTrigger),
    GETTER(KelvaneTemperatureSensor, MinDataInterval),
    GETTER(KelvaneTemperatureSensor, MinTemperature),
    GETTER(KelvaneTemperatureSensor, MinTemperatureChangeTrigger),
    GETTER(KelvaneTemperatureSensor, Temperature),
    PROPERTY(KelvaneTemperatureSensor, TemperatureChangeTrigger),
    ENUM_PROPERTY(KelvaneTemperatureSensor, RTDType, "RTDType"),
    ENUM_PROPERTY(KelvaneTemperatureSensor, RTDWireSetup, "RTDWireSetup"),
    ENUM_PROPERTY(KelvaneTemperatureSensor, ThermocoupleType, "ThermocoupleType"),
};

const EventRow events[] = {
    EVENT(KelvaneTemperatureSensor, TemperatureChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(temperature_sensor, messages, events);
}
