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
    PROPERTY_WITH_LIMITS(KelvaneCurrentInput, DataInterval),
    GETTER(KelvaneCurrentInput, MaxCurrent),
    GETTER(KelvaneCurrentInput, MaxCurrentChangeTrigger),
    GETTER(KelvaneCurrentInput, MinCurrent),
    GETTER(KelvaneCurrentInput, MinCurrentChangeTrigger),
    GETTER(KelvaneCurrentInput, Current),
    PROPERTY(KelvaneCurrentInput, CurrentChangeTrigger),
    ENUM_PROPERTY(KelvaneCurrentInput, PowerSupply, "PowerSupply"),
};

const EventRow events[] = {
    EVENT(KelvaneCurrentInput, CurrentChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(current_input, messages, events);
}
