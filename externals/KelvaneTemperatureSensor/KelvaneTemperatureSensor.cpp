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
    INTEGER_GETTER(KelvaneTemperatureSensor, DataInterval),
    INTEGER_SETTER(KelvaneTemperatureSensor, DataInterval),
    INTEGER_GETTER(KelvaneTemperatureSensor, MaxDataInterval),
    FLOAT_GETTER(KelvaneTemperatureSensor, MaxTemperature),
    FLOAT_GETTER(KelvaneTemperatureSensor, MaxTemperatureChangeTrigger),
    INTEGER_GETTER(KelvaneTemperatureSensor, MinDataInterval),
    FLOAT_GETTER(KelvaneTemperatureSensor, MinTemperature),
    FLOAT_GETTER(KelvaneTemperatureSensor, MinTemperatureChangeTrigger),
    FLOAT_GETTER(KelvaneTemperatureSensor, Temperature),
    FLOAT_GETTER(KelvaneTemperatureSensor, TemperatureChangeTrigger),
    FLOAT_SETTER(KelvaneTemperatureSensor, TemperatureChangeTrigger),
    ENUM_GETTER(KelvaneTemperatureSensor, RTDType, "RTDType"),
    ENUM_SETTER(KelvaneTemperatureSensor, RTDType),
    ENUM_GETTER(KelvaneTemperatureSensor, RTDWireSetup, "RTDWireSetup"),
    ENUM_SETTER(KelvaneTemperatureSensor, RTDWireSetup),
    ENUM_GETTER(KelvaneTemperatureSensor, ThermocoupleType, "ThermocoupleType"),
    ENUM_SETTER(KelvaneTemperatureSensor, ThermocoupleType),
};

const EventRow events[] = {
    EVENT(KelvaneTemperatureSensor, TemperatureChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(temperature_sensor, messages, events);
}
