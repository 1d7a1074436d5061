// Simulated encoder input: a shaft swinging back and forth one and a half turns either way,
// read through a quadrature encoder with an index mark once a turn.
#include "../sim.h"
#include "kelvane22/Encoder.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

using namespace kvsim;

namespace simulated_Encoder {

namespace {

const EnumRegistration io_mode_enum{{"EncoderIOMode",
                                     {{1, "ENCODER_IO_MODE_PUSH_PULL"},
                                      {2, "ENCODER_IO_MODE_LINE_DRIVER_2K2"},
                                      {3, "ENCODER_IO_MODE_LINE_DRIVER_10K"},
                                      {4, "ENCODER_IO_MODE_OPEN_COLLECTOR_2K2"},
                                      {5, "ENCODER_IO_MODE_OPEN_COLLECTOR_10K"}}}};

constexpr int64_t COUNTS_PER_TURN = 1200;  // 300 lines, four edges each
constexpr double SWING_TURNS = 1.5;
constexpr double SWING_SECONDS = 8.0;
// Device state that no getter reads.
const char *const SHAFT = "ShaftCounts";        // where the shaft is, in counts from the index
const char *const UNSENT_CHANGE = "UnsentChange";  // counts moved since the last event
const char *const UNSENT_MS = "UnsentMs";
const char *const UNSENT_INDEX = "UnsentIndex";

// Positions wrap around as the device's 64-bit counter does.
int64_t moved_by(int64_t position, uint64_t counts)
{
    return static_cast<int64_t>(static_cast<uint64_t>(position) + counts);
}
uint64_t distance(int64_t from, int64_t to) { return static_cast<uint64_t>(to) - static_cast<uint64_t>(from); }

int64_t floor_div(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The index mark last passed going from `from` to `to` (shaft counts), if any.
bool index_passed(int64_t from, int64_t to, int64_t &mark)
{
    if (to > from)
        mark = floor_div(to, COUNTS_PER_TURN) * COUNTS_PER_TURN;  // the highest mark in (from, to]
    else
        mark = -floor_div(-to, COUNTS_PER_TURN) * COUNTS_PER_TURN;  // the lowest mark in [to, from)
    return to > from ? mark > from : to < from && mark < from;
}

// What has moved since the last event, held until it is sent.
void hold_unsent(Channel &channel, int64_t change, double ms, bool index)
{
    channel.values[UNSENT_CHANGE] = change;
    channel.values[UNSENT_MS] = ms;
    channel.values[UNSENT_INDEX] = int64_t{index};
}

void tick(Channel &channel, Live &live)
{
    double seconds = (live.now_ms - channel.opened_ms) / 1000.0;
    auto shaft = static_cast<int64_t>(
        std::llround(SWING_TURNS * COUNTS_PER_TURN * std::sin(2.0 * std::numbers::pi * seconds / SWING_SECONDS)));
    int64_t before = from_value<int64_t>(channel.values[SHAFT]);
    channel.values[SHAFT] = shaft;
    if (!from_value<int32_t>(channel.values["Enabled"]))
        return hold_unsent(channel, 0, 0.0, false);  // a disabled input misses what moved
    int64_t position = from_value<int64_t>(channel.values["Position"]);
    int64_t mark = 0;
    bool index = index_passed(before, shaft, mark);
    if (index)
        channel.values["IndexPosition"] = moved_by(position, distance(before, mark));
    channel.values["Position"] = moved_by(position, distance(before, shaft));

    int64_t change = from_value<int64_t>(channel.values[UNSENT_CHANGE]) + (shaft - before);
    double elapsed = number(channel, UNSENT_MS) + from_value<uint32_t>(channel.values["DataInterval"]);
    bool indexed = from_value<int64_t>(channel.values[UNSENT_INDEX]) != 0 || index;
    uint64_t trigger = from_value<uint32_t>(channel.values["PositionChangeTrigger"]);
    if ((change == 0 && !indexed) || static_cast<uint64_t>(std::llabs(change)) < trigger)
        return hold_unsent(channel, change, elapsed, indexed);
    hold_unsent(channel, 0, 0.0, false);
    report<KelvaneEncoder_OnPositionChangeHandler>(live, channel, "PositionChange", static_cast<int32_t>(change),
                                                   elapsed, int32_t{indexed});
}

// A scripted change moves the position as a real one does; an index passing with it latches
// the new position.
void apply_scripted(Channel &channel, const std::vector<std::string> &words)
{
    int64_t change = 0, index = 0;
    if (words.size() != 3 || !parse_word(words[0], change) || !parse_word(words[2], index))
        return;
    auto counts = static_cast<uint64_t>(static_cast<int32_t>(change));  // the handler's 32-bit value
    int64_t position = moved_by(from_value<int64_t>(channel.values["Position"]), counts);
    channel.values["Position"] = position;
    if (static_cast<int32_t>(index))
        channel.values["IndexPosition"] = position;
}

const SimulatedClass model{
    "Encoder",
    {.channel_class = 9, .channel_class_enum = "CHANNEL_CLASS_ENCODER", .channel_class_name = "Encoder",
     .channel_name = "Encoder", .device_class = 6, .device_class_name = "Encoder", .device_id = 109,
     .device_id_enum = "DEVICE_ID_KV_ENC1", .device_name = "Quadrature Encoder Input", .device_sku = "KV-ENC1",
     .device_version = 110, .serial_number = 480109},
    {
        {.name = "DataInterval", .kind = Kind::U32, .initial = int64_t{250}, .limits = Limits{8, 60000},
         .writable = true},
        {.name = "PositionChangeTrigger", .kind = Kind::U32, .initial = int64_t{0}, .limits = Limits{0, 10000},
         .writable = true},
        {.name = "Position", .kind = Kind::I64, .initial = int64_t{0}, .writable = true},
        {.name = "IndexPosition", .kind = Kind::I64, .initial = int64_t{0}},
        {.name = "Enabled", .kind = Kind::I32, .initial = int64_t{1}, .limits = Limits{0, 1}, .writable = true},
        {.name = "IOMode", .kind = Kind::Enum, .initial = int64_t{1}, .enum_type = "EncoderIOMode", .writable = true},
    },
    {
        {"PositionChange", {}, {}, apply_scripted},
    },
    250,
    tick,
};

}  // namespace

KV_CREATE_DELETE(Encoder, model)
KV_GET(Encoder, DataInterval)
KV_SET(Encoder, DataInterval)
KV_GET(Encoder, MinDataInterval)
KV_GET(Encoder, MaxDataInterval)
KV_GET(Encoder, PositionChangeTrigger)
KV_SET(Encoder, PositionChangeTrigger)
KV_GET(Encoder, MinPositionChangeTrigger)
KV_GET(Encoder, MaxPositionChangeTrigger)
KV_GET(Encoder, Position)
KV_GET(Encoder, IndexPosition)
KV_GET(Encoder, Enabled)
KV_SET(Encoder, Enabled)
KV_GET(Encoder, IOMode)
KV_SET(Encoder, IOMode)
KV_EVENT(Encoder, PositionChange)

KV_EXPORT int32_t KelvaneEncoder_setPosition(KelvaneHandle h, int64_t position)
{
    return action(h, "KelvaneEncoder_setPosition", show_args(h, position), [position](Channel &channel) {
        uint64_t shift = distance(from_value<int64_t>(channel.values["Position"]), position);
        channel.values["IndexPosition"] = moved_by(from_value<int64_t>(channel.values["IndexPosition"]), shift);
        channel.values["Position"] = position;
        return 0;
    });
}

}  // namespace simulated_Encoder
