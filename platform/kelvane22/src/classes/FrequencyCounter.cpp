// Simulated frequency counter: a pulse train whose frequency sweeps slowly up and down; the
// pulses are counted from the open or the last reset, over the time elapsed since.
#include "../sim.h"
#include "kelvane22/FrequencyCounter.h"

#include <cmath>
#include <numbers>

using namespace kvsim;

namespace {

const EnumRegistration filter_type_enum{{"FilterType", {{1, "FILTER_TYPE_ZERO_CROSSING"}, {2, "FILTER_TYPE_LOGIC_LEVEL"}}}};

constexpr double CENTRE_HZ = 40.0;
constexpr double SWING_HZ = 35.0;
constexpr double SWEEP_SECONDS = 16.0;
// The part of a pulse carried over to the next interval; no getter reads it.
const char *const PULSE_FRACTION = "PulseFraction";

void tick(Channel &channel, Live &live)
{
    if (!from_value<int32_t>(channel.values["Enabled"]))
        return;
    double interval_ms = from_value<uint32_t>(channel.values["DataInterval"]);
    double seconds = (live.now_ms - channel.opened_ms) / 1000.0;
    double signal = CENTRE_HZ + SWING_HZ * std::sin(2.0 * std::numbers::pi * seconds / SWEEP_SECONDS);

    double pulses = number(channel, PULSE_FRACTION) + signal * interval_ms / 1000.0;
    double whole = std::floor(pulses);
    channel.values[PULSE_FRACTION] = pulses - whole;
    uint64_t count = from_value<uint64_t>(channel.values["Count"]) + static_cast<uint64_t>(whole);
    double elapsed = number(channel, "TimeElapsed") + interval_ms;
    channel.values["Count"] = to_value(count);
    channel.values["TimeElapsed"] = elapsed;

    double frequency = signal < number(channel, "FrequencyCutoff") ? 0.0 : rounded(signal, 1000.0);
    if (frequency != number(channel, "Frequency")) {
        channel.values["Frequency"] = frequency;
        report<KelvaneFrequencyCounter_OnFrequencyChangeHandler>(live, channel, "FrequencyChange", frequency);
    }
    if (whole > 0)
        report<KelvaneFrequencyCounter_OnCountChangeHandler>(live, channel, "CountChange", count, elapsed);
}

const ClassModel model{
    "FrequencyCounter",
    {8, "CHANNEL_CLASS_FREQUENCY_COUNTER", "Frequency Counter", "Frequency Counter", 2, "I/O", 108, "DEVICE_ID_KV_FRQ1", "Frequency Counter", "KV-FRQ1", 100, 480108},
    {
        {"DataInterval", Kind::U32, int64_t{250}, nullptr, Limits{20, 60000}, true},
        {"Frequency", Kind::F64, 0.0, nullptr, Limits{0, 1000000}},
        {"FrequencyCutoff", Kind::F64, 1.0, nullptr, Limits{0.01, 10}, true},
        {"Count", Kind::U64, int64_t{0}},
        {"TimeElapsed", Kind::F64, 0.0},
        {"FilterType", Kind::Enum, int64_t{2}, "FilterType", {}, true},
        {"PowerSupply", Kind::Enum, int64_t{2}, "PowerSupply", {}, true},
        {"InputMode", Kind::Enum, int64_t{1}, "InputMode", {}, true},
        {"Enabled", Kind::I32, int64_t{1}, nullptr, Limits{0, 1}, true},
    },
    {
        {"FrequencyChange", {"Frequency"}, {}},
        {"CountChange", {"Count", "TimeElapsed"}, {}},
    },
    250,
    tick,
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
        channel.values["Count"] = int64_t{0};
        channel.values["TimeElapsed"] = 0.0;
        channel.values[PULSE_FRACTION] = 0.0;
        return 0;
    });
}
