/*
 * Registers a current input whose reading can be asked for at any time with a getter, or left to
 * arrive as an event while the channel is started. The data interval and the change trigger shape
 * the events, and the power supply setting feeds the measured loop.
 */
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

// Currents, triggers and their limits are all in amperes, so a trigger of 5 milliamperes is given
// as 0.005. The limits of Current describe the measuring range and those of CurrentChangeTrigger
// the settings allowed.
const MessageRow messages[] = {
    PROPERTY_WITH_LIMITS(KelvaneCurrentInput, DataInterval, "interval", "the time between data events, in milliseconds"),
    LIMIT_GETTER(KelvaneCurrentInput, Max, Current, "the highest current the input measures, in amperes"),
    LIMIT_GETTER(KelvaneCurrentInput, Max, CurrentChangeTrigger, "the highest current change trigger the device allows, in amperes"),
    LIMIT_GETTER(KelvaneCurrentInput, Min, Current, "the lowest current the input measures, in amperes"),
    LIMIT_GETTER(KelvaneCurrentInput, Min, CurrentChangeTrigger, "the lowest current change trigger the device allows, in amperes"),
    GETTER(KelvaneCurrentInput, Current, "the current flowing through the input, in amperes"),
    PROPERTY(KelvaneCurrentInput, CurrentChangeTrigger, "trigger",
             "the current change trigger, in amperes: how far the current must move before currentChange is sent"),
    ENUM_PROPERTY(KelvaneCurrentInput, PowerSupply, "PowerSupply", "supply",
                  "the voltage the input supplies to the current loop, or off"),
};

// The string has to match the getter's message, since nothing here makes the compiler compare the
// two.
const EventRow events[] = {
    EVENT(KelvaneCurrentInput, CurrentChange, "Sent when the current changes past the change trigger, with the current in amperes.")
        .also_reported_by("getCurrent"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(current_input, messages, events);
}
