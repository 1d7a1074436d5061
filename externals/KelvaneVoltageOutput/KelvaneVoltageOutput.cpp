/*
 * Registers a voltage output channel, which is driven by messages alone: the voltage can be set at
 * once or asynchronously, within limits that can be read back. With no events to describe, there
 * is no event table and registration takes only the class and its messages.
 */
#include "channel_object.h"

#include <kelvane22/VoltageOutput.h>

using namespace kelvane;

namespace {

const ChannelClass voltage_output{
    "KelvaneVoltageOutput",
    KelvaneVoltageOutput_create,
    KelvaneVoltageOutput_delete,
    ERROR_OUTLET,
    "Set an output voltage",
    "Sets the voltage and output range of a voltage output channel, at once or asynchronously, and reads them back.",
    {"Inputs and outputs"},
};

// Enabled and Voltage are separate settings, so the output gives the set voltage only while it is
// enabled. The plain and asynchronous voltage rows describe the same quantity.
const MessageRow messages[] = {
    SWITCH_PROPERTY(KelvaneVoltageOutput, Enabled, "on", "whether the output gives its voltage (1) or is switched off (0)"),
    LIMITS_MAX_FIRST(KelvaneVoltageOutput, Voltage, "the output voltage, in volts"),
    PROPERTY(KelvaneVoltageOutput, Voltage, "voltage", "the voltage of the output, in volts"),
    ASYNC_SETTER(KelvaneVoltageOutput, Voltage, "voltage", "the voltage of the output"),
    ENUM_PROPERTY(KelvaneVoltageOutput, VoltageOutputRange, "VoltageOutputRange", "range",
                  "the range of voltages the output gives"),
    UNREAD_LIMITS_MAX_FIRST(KelvaneVoltageOutput, FailsafeTime, "the failsafe time, in milliseconds: how long the device waits to hear from the computer before it falls back to a safe state"),
};

}  // namespace

// No data events: nothing is registered after the open.
KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(voltage_output, messages);
}
