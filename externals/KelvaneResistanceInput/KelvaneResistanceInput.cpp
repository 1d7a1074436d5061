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
    QUANTITY_SENSOR_ROWS(KelvaneResistanceInput, Resistance, "resistance", "input", ", in ohms",
                         "the resistance at the input, in ohms",
                         "the resistance change trigger, in ohms: how far the resistance must move before resistanceChange is sent"),
    ENUM_PROPERTY(KelvaneResistanceInput, RTDWireSetup, "RTDWireSetup", "setup",
                  "how many wires connect the resistance (an RTD) to the input: 2, 3 or 4"),
};

const EventRow events[] = {
    EVENT(KelvaneResistanceInput, ResistanceChange,
          "Sent when the resistance changes past the change trigger, with the resistance in ohms.")
        .also_reported_by("getResistance"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(resistance_input, messages, events);
}
