/*
 * Registers a frequency counter that offers a measured frequency beside a running pulse count with
 * its elapsed time. The filter type, input mode and power supply decide what reaches the counter
 * as a pulse, and the cutoff decides when a slow signal is taken as 0. Reset starts the count and
 * its time again together.
 */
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

// Count and TimeElapsed cover the same span, so they give a mean frequency: 500 pulses in 2000
// milliseconds are 250 hertz. In the 32-bit build the count wraps: 4294967301 pulses read as 5.
// With a cutoff of 10 hertz, a signal of 8 hertz is measured as 0 although its pulses exist.
const MessageRow messages[] = {
    PROPERTY_WITH_LIMITS(KelvaneFrequencyCounter, DataInterval, "interval",
                         "the time between data events, in milliseconds"),
    LIMIT_GETTER(KelvaneFrequencyCounter, Max, Frequency, "the highest frequency the input measures, in hertz"),
    LIMITS_MAX_FIRST(KelvaneFrequencyCounter, FrequencyCutoff, "the frequency cutoff, in hertz"),
    GETTER(KelvaneFrequencyCounter, Count,
           "the number of pulses counted since the channel opened or was reset (the low 32 bits in the 32-bit build)"),
    GETTER(KelvaneFrequencyCounter, TimeElapsed,
           "the time over which the pulses were counted, in milliseconds, since the channel opened or was reset"),
    PROPERTY(KelvaneFrequencyCounter, FrequencyCutoff, "cutoff",
             "the frequency cutoff, in hertz: a signal slower than it is measured as 0"),
    GETTER(KelvaneFrequencyCounter, Frequency, "the frequency of the pulses at the input, in hertz"),
    ENUM_PROPERTY(KelvaneFrequencyCounter, FilterType, "FilterType", "filter",
                  "what the input counts as a pulse: a zero crossing or a logic level"),
    ENUM_PROPERTY(KelvaneFrequencyCounter, PowerSupply, "PowerSupply", "supply",
                  "the voltage the input supplies to a sensor, or off"),
    ENUM_PROPERTY(KelvaneFrequencyCounter, InputMode, "InputMode", "mode",
                  "the input mode, to suit a sensor that sinks (NPN) or sources (PNP) current"),
    SWITCH_PROPERTY(KelvaneFrequencyCounter, Enabled, "on", "whether the input counts pulses (1) or not (0)"),
    ACTION(KelvaneFrequencyCounter, reset, "Sets the count and the time elapsed back to 0."),
};

// CountChange gives a total since the open or the last reset, so its values must not be added up.
// It pairs the count with the elapsed time, though the getter named for it is the one for the
// count.
const EventRow events[] = {
    EVENT(KelvaneFrequencyCounter, FrequencyChange, "Sent when the frequency changes, with the new frequency in hertz.")
        .also_reported_by("getFrequency"),
    EVENT(KelvaneFrequencyCounter, CountChange,
          "Sent when pulses were counted: the count since the open or the last reset, and the time elapsed over it in "
          "milliseconds.").also_reported_by("getCount"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(frequency_counter, messages, events);
}
