#include "channel_object.h"

#include <kelvane22/FrequencyCounter.h>

using namespace kelvane;

namespace {

const ChannelClass frequency_counter{
    "KelvaneFrequencyCounter",
    KelvaneFrequencyCounter_create,
    KelvaneFrequencyCounter_delete,
    ERROR_OUTLET,
    "Count pulses and measure a frequency",
    "Reads the frequency and pulse count of a frequency counter channel and sets its filter and data interval. While started, the channel's data events leave the left outlet.",
    {"Inputs and outputs"},
};

const MessageRow messages[] = {
    INTEGER_GETTER(KelvaneFrequencyCounter, DataInterval),
    INTEGER_SETTER(KelvaneFrequencyCounter, DataInterval),
    INTEGER_GETTER(KelvaneFrequencyCounter, MinDataInterval),
    INTEGER_GETTER(KelvaneFrequencyCounter, MaxDataInterval),
    FLOAT_GETTER(KelvaneFrequencyCounter, MaxFrequency),
    FLOAT_GETTER(KelvaneFrequencyCounter, MaxFrequencyCutoff),
    FLOAT_GETTER(KelvaneFrequencyCounter, MinFrequencyCutoff),
    INTEGER_GETTER(KelvaneFrequencyCounter, Count),
    FLOAT_GETTER(KelvaneFrequencyCounter, TimeElapsed),
    FLOAT_GETTER(KelvaneFrequencyCounter, FrequencyCutoff),
    FLOAT_SETTER(KelvaneFrequencyCounter, FrequencyCutoff),
    FLOAT_GETTER(KelvaneFrequencyCounter, Frequency),
    ENUM_GETTER(KelvaneFrequencyCounter, FilterType, "FilterType"),
    ENUM_SETTER(KelvaneFrequencyCounter, FilterType),
    ENUM_GETTER(KelvaneFrequencyCounter, PowerSupply, "PowerSupply"),
    ENUM_SETTER(KelvaneFrequencyCounter, PowerSupply),
    ENUM_GETTER(KelvaneFrequencyCounter, InputMode, "InputMode"),
    ENUM_SETTER(KelvaneFrequencyCounter, InputMode),
    INTEGER_GETTER(KelvaneFrequencyCounter, Enabled),
    INTEGER_SETTER(KelvaneFrequencyCounter, Enabled),
    ACTION(KelvaneFrequencyCounter, reset),
};

const EventRow events[] = {
    EVENT(KelvaneFrequencyCounter, FrequencyChange),
    EVENT(KelvaneFrequencyCounter, CountChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(frequency_counter, messages, events);
}
