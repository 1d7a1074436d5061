#include "channel_object.h"

#include <kelvane22/VoltageInput.h>

using namespace kelvane;

namespace {

const ChannelClass voltage_input{
    "KelvaneVoltageInput",
    KelvaneVoltageInput_create,
    KelvaneVoltageInput_delete,
    ERROR_OUTLET | HUB_PORT_CAPABLE,
    "Measure a voltage",
    "Reads the voltage of a voltage input channel, with its range, sensor type, limits, change triggers and data interval. While started, the channel's data events leave the left outlet.",
    {"Inputs and outputs"},
};

const MessageRow messages[] = {
    INTEGER_GETTER(KelvaneVoltageInput, DataInterval),
    INTEGER_SETTER(KelvaneVoltageInput, DataInterval),
    INTEGER_GETTER(KelvaneVoltageInput, MinDataInterval),
    INTEGER_GETTER(KelvaneVoltageInput, MaxDataInterval),
    ENUM_GETTER(KelvaneVoltageInput, PowerSupply, "PowerSupply"),
    ENUM_SETTER(KelvaneVoltageInput, PowerSupply),
    ENUM_GETTER(KelvaneVoltageInput, SensorType, "VoltageSensorType"),
    ENUM_SETTER(KelvaneVoltageInput, SensorType),
    FLOAT_GETTER(KelvaneVoltageInput, SensorValue),
    FLOAT_GETTER(KelvaneVoltageInput, Voltage),
    FLOAT_GETTER(KelvaneVoltageInput, MinVoltage),
    FLOAT_GETTER(KelvaneVoltageInput, MaxVoltage),
    FLOAT_GETTER(KelvaneVoltageInput, VoltageChangeTrigger),
    FLOAT_SETTER(KelvaneVoltageInput, VoltageChangeTrigger),
    FLOAT_GETTER(KelvaneVoltageInput, MinVoltageChangeTrigger),
    FLOAT_GETTER(KelvaneVoltageInput, MaxVoltageChangeTrigger),
    ENUM_GETTER(KelvaneVoltageInput, VoltageRange, "VoltageRange"),
    ENUM_SETTER(KelvaneVoltageInput, VoltageRange),
    FLOAT_GETTER(KelvaneVoltageInput, SensorValueChangeTrigger),
    FLOAT_SETTER(KelvaneVoltageInput, SensorValueChangeTrigger),
};

const EventRow events[] = {
    EVENT(KelvaneVoltageInput, VoltageChange),
    EVENT(KelvaneVoltageInput, SensorChange, AsIs, Unused),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(voltage_input, messages, events);
}
