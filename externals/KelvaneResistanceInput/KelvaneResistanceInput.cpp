#include "channel_object.h"

#include <kelvane22/ResistanceInput.h>

using namespace kelvane;

namespace {

const ChannelClass resistance_input{
    "KelvaneResistanceInput",
    KelvaneResistanceInput_create,
    KelvaneResistanceInput_delete,
    ERROR_OUTLET,
    "Measure a resistance",
    "Reads the resistance measured by a resistance input channel, with its limits, wiring, change trigger and data interval. While started, the channel's data events leave the left outlet.",
    {"Inputs and outputs"},
};

const MessageRow messages[] = {
    PROPERTY(KelvaneResistanceInput, DataInterval),
    GETTER(KelvaneResistanceInput, MaxDataInterval),
    GETTER(KelvaneResistanceInput, MaxResistance),
    GETTER(KelvaneResistanceInput, MaxResistanceChangeTrigger),
    GETTER(KelvaneResistanceInput, MinDataInterval),
    GETTER(KelvaneResistanceInput, MinResistance),
    GETTER(KelvaneResistanceInput, MinResistanceChangeTrigger),
    GETTER(KelvaneResistanceInput, Resistance),
    PROPERTY(KelvaneResistanceInput, ResistanceChangeTrigger),
    ENUM_PROPERTY(KelvaneResistanceInput, RTDWireSetup, "RTDWireSetup"),
};

const EventRow events[] = {
    EVENT(KelvaneResistanceInput, ResistanceChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(resistance_input, messages, events);
}
