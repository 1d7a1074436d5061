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
    PROPERTY_WITH_LIMITS(KelvaneFrequencyCounter, DataInterval),
    GETTER(KelvaneFrequencyCounter, MaxFrequency),
    LIMITS_MAX_FIRST(KelvaneFrequencyCounter, FrequencyCutoff),
    GETTER(KelvaneFrequencyCounter, Count),
    GETTER(KelvaneFrequencyCounter, TimeElapsed),
    PROPERTY(KelvaneFrequencyCounter, FrequencyCutoff),
    GETTER(KelvaneFrequencyCounter, Frequency),
    ENUM_PROPERTY(KelvaneFrequencyCounter, FilterType, "FilterType"),
    ENUM_PROPERTY(KelvaneFrequencyCounter, PowerSupply, "PowerSupply"),
    ENUM_PROPERTY(KelvaneFrequencyCounter, InputMode, "InputMode"),
    PROPERTY(KelvaneFrequencyCounter, Enabled),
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
