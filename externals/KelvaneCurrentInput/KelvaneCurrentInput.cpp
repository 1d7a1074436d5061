#include "channel_object.h"

#include <kelvane22/CurrentInput.h>

using namespace kelvane;

namespace {

const ChannelClass current_input{
    "KelvaneCurrentInput",
    KelvaneCurrentInput_create,
    KelvaneCurrentInput_delete,
    ERROR_OUTLET,
    "Measure an electric current",
    "Reads the current measured by a current input channel, with its limits, change trigger and data interval. While started, the channel's data events leave the left outlet.",
    {"Motors", "Inputs and outputs"},
};

const MessageRow messages[] = {
    INTEGER_GETTER(KelvaneCurrentInput, DataInterval),
    INTEGER_SETTER(KelvaneCurrentInput, DataInterval),
    INTEGER_GETTER(KelvaneCurrentInput, MinDataInterval),
    INTEGER_GETTER(KelvaneCurrentInput, MaxDataInterval),
    FLOAT_GETTER(KelvaneCurrentInput, MaxCurrent),
    FLOAT_GETTER(KelvaneCurrentInput, MaxCurrentChangeTrigger),
    FLOAT_GETTER(KelvaneCurrentInput, MinCurrent),
    FLOAT_GETTER(KelvaneCurrentInput, MinCurrentChangeTrigger),
    FLOAT_GETTER(KelvaneCurrentInput, Current),
    FLOAT_GETTER(KelvaneCurrentInput, CurrentChangeTrigger),
    FLOAT_SETTER(KelvaneCurrentInput, CurrentChangeTrigger),
    ENUM_GETTER(KelvaneCurrentInput, PowerSupply, "PowerSupply"),
    ENUM_SETTER(KelvaneCurrentInput, PowerSupply),
};

const EventRow events[] = {
    EVENT(KelvaneCurrentInput, CurrentChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(current_input, messages, events);
}
