/*
 * Registers a voltage input channel that offers two readings of one input: the plain voltage, and
 * a sensor value in the unit of the chosen sensor type. Each reading has its own getter, change
 * trigger and event, so setting one trigger leaves the other reading's trigger alone. The entry
 * point passes the tables on together.
 */
#include "channel_object.h"

#include <kelvane22/VoltageInput.h>

using namespace kelvane;

namespace {

// The flags are combined with a bitwise or, so HUB_PORT_CAPABLE adds to ERROR_OUTLET and does not
// replace it.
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
    PROPERTY_WITH_LIMITS(KelvaneVoltageInput, DataInterval, "interval", "the time between data events, in milliseconds"),
    ENUM_PROPERTY(KelvaneVoltageInput, PowerSupply, "PowerSupply", "supply",
                  "the voltage the input supplies to a sensor, or off"),
    ENUM_PROPERTY(KelvaneVoltageInput, SensorType, "VoltageSensorType", "type",
                  "the type of sensor on the input, whose reading the sensor value gives"),
    GETTER(KelvaneVoltageInput, SensorValue, "the reading of the sensor on the input, in the sensor's own unit"),
    GETTER(KelvaneVoltageInput, Voltage, "the voltage at the input, in volts"),
    LIMITS(KelvaneVoltageInput, Voltage, "a voltage reading, in volts"),
    PROPERTY_WITH_LIMITS(KelvaneVoltageInput, VoltageChangeTrigger, "trigger",
                         "the voltage change trigger, in volts: how far the voltage must move before voltageChange is sent"),
    ENUM_PROPERTY(KelvaneVoltageInput, VoltageRange, "VoltageRange", "range", "the range of voltages the input measures"),
    PROPERTY(KelvaneVoltageInput, SensorValueChangeTrigger, "trigger",
             "the sensor value change trigger: how far the sensor value must move before sensorChange is sent"),
};

// SensorChange has two parameters after the channel, but its text promises one value: AsIs passes
// the first on and Unused leaves the second out. Both places must stay filled, in this order.
const EventRow events[] = {
    EVENT(KelvaneVoltageInput, VoltageChange, "Sent when the voltage changes past the change trigger, with the voltage in volts.")
        .also_reported_by("getVoltage"),
    EVENT(KelvaneVoltageInput, SensorChange,
          "Sent when the sensor value changes past its change trigger, with the value in the sensor's own unit.", AsIs,
          Unused),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(voltage_input, messages, events);
}
