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
    INTEGER_GETTER(KelvaneResistanceInput, DataInterval),
    INTEGER_SETTER(KelvaneResistanceInput, DataInterval),
    INTEGER_GETTER(KelvaneResistanceInput, MaxDataInterval),
    FLOAT_GETTER(KelvaneResistanceInput, MaxResistance),
    FLOAT_GETTER(KelvaneResistanceInput, MaxResistanceChangeTrigger),
    INTEGER_GETTER(KelvaneResistanceInput, MinDataInterval),
    FLOAT_GETTER(KelvaneResistanceInput, MinResistance),
    FLOAT_GETTER(KelvaneResistanceInput, MinResistanceChangeTrigger),
    FLOAT_GETTER(KelvaneResistanceInput, Resistance),
    FLOAT_GETTER(KelvaneResistanceInput, ResistanceChangeTrigger),
    FLOAT_SETTER(KelvaneResistanceInput, ResistanceChangeTrigger),
    ENUM_GETTER(KelvaneResistanceInput, RTDWireSetup, "RTDWireSetup"),
    ENUM_SETTER(KelvaneResistanceInput, RTDWireSetup),
};

const EventRow events[] = {
    EVENT(KelvaneResistanceInput, ResistanceChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(resistance_input, messages, events);
}
