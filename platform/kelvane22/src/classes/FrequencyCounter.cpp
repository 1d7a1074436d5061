// Simulated frequency counter: a pulse train whose frequency sweeps slowly up and down; the
// pulses are counted from the open or the last reset, over the time elapsed since.
#include "../sim.h"
#include "kelvane22/FrequencyCounter.h"

#include <cmath>
#include <numbers>

using namespace kvsim;

namespace simulated_FrequencyCounter {

namespace {

// Models a pulse input without hardware. On a tick of an enabled channel, tick derives the
// momentary frequency from the time since the open, turns it into pulses for one DataInterval, and
// adds them to Count and TimeElapsed. All state lives in the channel's values, so the generated
// getters and reset work on what tick last stored. FilterType, PowerSupply and InputMode are
// stored settings that tick does not read.
const EnumRegistration filter_type_enum{{"FilterType", {{1, "FILTER_TYPE_ZERO_CROSSING"}, {2, "FILTER_TYPE_LOGIC_LEVEL"}}}};

// The sweep runs from 40 - 35 = 5 Hz to 40 + 35 = 75 Hz and back in 16 seconds, so the signal
// never reaches zero or goes negative.
constexpr double CENTRE_HZ = 40.0;
constexpr double SWING_HZ = 35.0;
constexpr double SWEEP_SECONDS = 16.0;
// The part of a pulse carried over to the next interval; no getter reads it.
const char *const PULSE_FRACTION = "PulseFraction";

void tick(Channel &channel, Live &live)
{
    // While disabled, the count, elapsed time, carried fraction and last frequency all stay as
    // they were. The sweep depends on the time since the open, so it moves on regardless and the
    // frequency may jump on re-enabling.
    if (!from_value<int32_t>(channel.values["Enabled"]))
        return;
    double interval_ms = from_value<uint32_t>(channel.values["DataInterval"]);
    double seconds = (live.now_ms - channel.opened_ms) / 1000.0;
    double signal = CENTRE_HZ + SWING_HZ * std::sin(2.0 * std::numbers::pi * seconds / SWEEP_SECONDS);

    // At 41.3 Hz and 250 ms this gives 10.325 pulses: 10 are counted and 0.325 is carried over.
    // Without the carry, the count would fall behind the frequency by up to a pulse per tick.
    double pulses = number(channel, PULSE_FRACTION) + signal * interval_ms / 1000.0;
    double whole = std::floor(pulses);
    channel.values[PULSE_FRACTION] = pulses - whole;
    uint64_t count = from_value<uint64_t>(channel.values["Count"]) + static_cast<uint64_t>(whole);
    double elapsed = number(channel, "TimeElapsed") + interval_ms;
    channel.values["Count"] = to_value(count);
    channel.values["TimeElapsed"] = elapsed;

    // The cutoff affects the reported frequency alone; pulses below it are still counted. With the
    // initial cutoff of 1 Hz the 5 Hz trough still reads as a frequency, while a cutoff of 10
    // makes it read 0.
    double frequency = signal < number(channel, "FrequencyCutoff") ? 0.0 : rounded(signal, 1000.0);
    if (frequency != number(channel, "Frequency")) {
        channel.values["Frequency"] = frequency;
        report<KelvaneFrequencyCounter_OnFrequencyChangeHandler>(live, channel, "FrequencyChange", frequency);
    }
    // The event carries the running total and total time, not the increase. At 5 Hz and 20 ms a
    // tick adds 0.1 pulse, so several ticks pass without an event.
    if (whole > 0)
        report<KelvaneFrequencyCounter_OnCountChangeHandler>(live, channel, "CountChange", count, elapsed);
}

const SimulatedClass model{
    "FrequencyCounter",
    {.channel_class = 8, .channel_class_enum = "CHANNEL_CLASS_FREQUENCY_COUNTER",
     .channel_class_name = "Frequency Counter", .channel_name = "Frequency Counter", .device_class = 2,
     .device_class_name = "I/O", .device_id = 108, .device_id_enum = "DEVICE_ID_KV_FRQ1",
     .device_name = "Frequency Counter", .device_sku = "KV-FRQ1", .device_version = 100, .serial_number = 480108},
    {
        {.name = "DataInterval", .kind = Kind::U32, .initial = int64_t{250}, .limits = Limits{20, 60000},
         .writable = true},
        {.name = "Frequency", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0, 1000000}},
        {.name = "FrequencyCutoff", .kind = Kind::F64, .initial = 1.0, .limits = Limits{0.01, 10}, .writable = true},
        {.name = "Count", .kind = Kind::U64, .initial = int64_t{0}},
        {.name = "TimeElapsed", .kind = Kind::F64, .initial = 0.0},
        {.name = "FilterType", .kind = Kind::Enum, .initial = int64_t{2}, .enum_type = "FilterType", .writable = true},
        {.name = "PowerSupply", .kind = Kind::Enum, .initial = int64_t{2}, .enum_type = "PowerSupply",
         .writable = true},
        {.name = "InputMode", .kind = Kind::Enum, .initial = int64_t{1}, .enum_type = "InputMode", .writable = true},
        {.name = "Enabled", .kind = Kind::I32, .initial = int64_t{1}, .limits = Limits{0, 1}, .writable = true},
    },
    {
        {"FrequencyChange", {"Frequency"}, {}},
        {"CountChange", {"Count", "TimeElapsed"}, {}},
    },
    250,
    tick,
    {"reset"},
};

}  // namespace

KV_CREATE_DELETE(FrequencyCounter, model)
KV_GET(FrequencyCounter, DataInterval)
KV_SET(FrequencyCounter, DataInterval)
KV_GET(FrequencyCounter, MinDataInterval)
KV_GET(FrequencyCounter, MaxDataInterval)
KV_GET(FrequencyCounter, MaxFrequency)
KV_GET(FrequencyCounter, MaxFrequencyCutoff)
KV_GET(FrequencyCounter, MinFrequencyCutoff)
KV_GET(FrequencyCounter, Count)
KV_GET(FrequencyCounter, TimeElapsed)
KV_GET(FrequencyCounter, FrequencyCutoff)
KV_SET(FrequencyCounter, FrequencyCutoff)
KV_GET(FrequencyCounter, Frequency)
KV_GET(FrequencyCounter, FilterType)
KV_SET(FrequencyCounter, FilterType)
KV_GET(FrequencyCounter, PowerSupply)
KV_SET(FrequencyCounter, PowerSupply)
KV_GET(FrequencyCounter, InputMode)
KV_SET(FrequencyCounter, InputMode)
KV_GET(FrequencyCounter, Enabled)
KV_SET(FrequencyCounter, Enabled)
KV_EVENT(FrequencyCounter, FrequencyChange)
KV_EVENT(FrequencyCounter, CountChange)

KV_EXPORT int32_t KelvaneFrequencyCounter_reset(KelvaneHandle h)
{
    return action(h, "KelvaneFrequencyCounter_reset", show(h), [](Channel &channel) {
        // Count and time must restart together, or their quotient would no longer be the mean
        // frequency. The fraction goes too, so that no part of a pulse from before the reset
        // enters the new count. Frequency and the sweep are left alone.
        channel.values["Count"] = int64_t{0};
        channel.values["TimeElapsed"] = 0.0;
        channel.values[PULSE_FRACTION] = 0.0;
        return 0;
    });
}

}  // namespace simulated_FrequencyCounter
