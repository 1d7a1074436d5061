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
    INTEGER_GETTER(KelvaneVoltageOutput, Enabled),
    INTEGER_SETTER(KelvaneVoltageOutput, Enabled),
    FLOAT_GETTER(KelvaneVoltageOutput, MaxVoltage),
    FLOAT_GETTER(KelvaneVoltageOutput, MinVoltage),
    FLOAT_GETTER(KelvaneVoltageOutput, Voltage),
    FLOAT_SETTER(KelvaneVoltageOutput, Voltage),
    ASYNC_FLOAT_SETTER(KelvaneVoltageOutput, Voltage),
    ENUM_GETTER(KelvaneVoltageOutput, VoltageOutputRange, "VoltageOutputRange"),
    ENUM_SETTER(KelvaneVoltageOutput, VoltageOutputRange),
    INTEGER_GETTER(KelvaneVoltageOutput, MaxFailsafeTime),
    INTEGER_GETTER(KelvaneVoltageOutput, MinFailsafeTime),
};

}  // namespace

// No data events: nothing is registered after the open.
KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(voltage_output, messages);
}
