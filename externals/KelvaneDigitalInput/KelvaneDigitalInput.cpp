#include "channel_object.h"

#include <kelvane22/DigitalInput.h>

using namespace kelvane;

namespace {

const ChannelClass digital_input{
    "KelvaneDigitalInput",
    KelvaneDigitalInput_create,
    KelvaneDigitalInput_delete,
    ERROR_OUTLET | HUB_PORT_CAPABLE,
    "Read a digital input",
    "Reports the state of a digital input channel and sets its input mode and power supply. While started, state changes leave the left outlet.",
    {"Inputs and outputs"},
};

const MessageRow messages[] = {
    GETTER(KelvaneDigitalInput, State),
    ENUM_PROPERTY(KelvaneDigitalInput, PowerSupply, "PowerSupply"),
    ENUM_PROPERTY(KelvaneDigitalInput, InputMode, "InputMode"),
};

const EventRow events[] = {
    EVENT(KelvaneDigitalInput, StateChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(digital_input, messages, events);
}
