/*
 * Registers a digital input with its state, its two electrical settings and a single event for
 * state changes.
 */
#include "channel_object.h"

#include <kelvane22/DigitalInput.h>

using namespace kelvane;

namespace {

// The flags are combined with |, so ERROR_OUTLET stays in force beside HUB_PORT_CAPABLE; dropping
// either one changes the class.
const ChannelClass digital_input{
    "KelvaneDigitalInput",
    KelvaneDigitalInput_create,
    KelvaneDigitalInput_delete,
    ERROR_OUTLET | HUB_PORT_CAPABLE,
    "Read a digital input",
    "Reports the state of a digital input channel and sets its input mode and power supply. While started, state changes leave the left outlet.",
    {"Inputs and outputs"},
};

// The state can only be read; the two enumerated settings can also be set and must suit the
// sensor's wiring.
const MessageRow messages[] = {
    GETTER(KelvaneDigitalInput, State, "the state of the input, 1 (on) or 0 (off)"),
    ENUM_PROPERTY(KelvaneDigitalInput, PowerSupply, "PowerSupply", "supply",
                  "the voltage the input supplies to a sensor, or off"),
    ENUM_PROPERTY(KelvaneDigitalInput, InputMode, "InputMode", "mode",
                  "the input mode, to suit a sensor that sinks (NPN) or sources (PNP) current"),
};

// The event carries the same 1 or 0 that the State getter reports.
const EventRow events[] = {
    EVENT(KelvaneDigitalInput, StateChange, "Sent when the state of the input changes, with the new state, 1 or 0.")
        .also_reported_by("getState"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(digital_input, messages, events);
}
