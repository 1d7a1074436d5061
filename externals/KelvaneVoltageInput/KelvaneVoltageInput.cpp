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
    PROPERTY_WITH_LIMITS(KelvaneVoltageInput, DataInterval),
    ENUM_PROPERTY(KelvaneVoltageInput, PowerSupply, "PowerSupply"),
    ENUM_PROPERTY(KelvaneVoltageInput, SensorType, "VoltageSensorType"),
    GETTER(KelvaneVoltageInput, SensorValue),
    GETTER(KelvaneVoltageInput, Voltage),
    LIMITS(KelvaneVoltageInput, Voltage),
    PROPERTY_WITH_LIMITS(KelvaneVoltageInput, VoltageChangeTrigger),
    ENUM_PROPERTY(KelvaneVoltageInput, VoltageRange, "VoltageRange"),
    PROPERTY(KelvaneVoltageInput, SensorValueChangeTrigger),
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
