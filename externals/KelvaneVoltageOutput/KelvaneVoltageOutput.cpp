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

const MessageRow messages[] = {
    PROPERTY(KelvaneVoltageOutput, Enabled),
    LIMITS_MAX_FIRST(KelvaneVoltageOutput, Voltage),
    PROPERTY(KelvaneVoltageOutput, Voltage),
    ASYNC_SETTER(KelvaneVoltageOutput, Voltage),
    ENUM_PROPERTY(KelvaneVoltageOutput, VoltageOutputRange, "VoltageOutputRange"),
    LIMITS_MAX_FIRST(KelvaneVoltageOutput, FailsafeTime),
};

}  // namespace

// No data events: nothing is registered after the open.
KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(voltage_output, messages);
}
