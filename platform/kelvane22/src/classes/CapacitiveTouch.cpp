// Simulated capacitive touch pad that a finger touches now and then. The touch value is near 0
// on a bare pad and rises towards 1 with the contact; the device counts a touch once the value
// passes a threshold that the sensitivity lowers, reports it with its value, again whenever a
// held touch's value moves past the change trigger, and reports when it ends.
#include "../sim.h"
#include "kelvane22/CapacitiveTouch.h"

#include <algorithm>

using namespace kvsim;

namespace simulated_CapacitiveTouch {

namespace {

constexpr double finger_at_least = 0.2;  // what a finger on the pad reads at the least

// The touch value above which the device counts a touch: 0.95 at sensitivity 0, 0.05 at 1.
double threshold(Channel &channel) { return 0.95 - 0.9 * number(channel, "Sensitivity"); }

// The pad's value now: a finger lands now and then, presses harder or softer and lifts again.
double pad_value(Channel &channel)
{
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    double value = number(channel, "TouchValue");
    if (value >= finger_at_least && chance(channel.random) >= 0.08)
        return std::clamp(value + std::normal_distribution<double>(0.0, 0.03)(channel.random), finger_at_least, 1.0);
    if (value < finger_at_least && chance(channel.random) < 0.04)
        return std::uniform_real_distribution<double>(0.25, 0.95)(channel.random);
    return std::clamp(0.02 + std::normal_distribution<double>(0.0, 0.005)(channel.random), 0.0, 0.1);
}

void tick(Channel &channel, Live &live)
{
    double value = rounded(pad_value(channel), 1000);
    bool was_touched = number(channel, "IsTouched") != 0;
    bool touched = value > threshold(channel);
    channel.values["IsTouched"] = int64_t{touched};
    if (touched && !was_touched) {
        channel.values["TouchValue"] = value;
        report<KelvaneCapacitiveTouch_OnTouchHandler>(live, channel, "Touch", value);
    } else if (touched) {
        report_change<KelvaneCapacitiveTouch_OnTouchHandler>(live, channel, "TouchValue", "TouchValueChangeTrigger",
                                                             "Touch", value);
    } else {
        channel.values["TouchValue"] = value;
    }
    if (was_touched && !touched)
        report<KelvaneCapacitiveTouch_OnTouchEndHandler>(live, channel, "TouchEnd");
}

const SimulatedClass model{
    "CapacitiveTouch",
    {.channel_class = 13, .channel_class_enum = "CHANNEL_CLASS_CAPACITIVE_TOUCH",
     .channel_class_name = "Capacitive Touch", .channel_name = "Capacitive Touch Input", .device_class = 2,
     .device_class_name = "I/O", .device_id = 113, .device_id_enum = "DEVICE_ID_KV_TCH6",
     .device_name = "Touch Keypad", .device_sku = "KV-TCH6", .device_version = 100, .serial_number = 480113},
    {
        {.name = "DataInterval", .kind = Kind::U32, .initial = int64_t{50}, .limits = Limits{20, 1000},
         .writable = true},
        {.name = "TouchValue", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0.0, 1.0}},
        {.name = "TouchValueChangeTrigger", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0.0, 1.0},
         .writable = true},
        {.name = "Sensitivity", .kind = Kind::F64, .initial = 0.5, .limits = Limits{0.0, 1.0}, .writable = true},
        {.name = "IsTouched", .kind = Kind::I32, .initial = int64_t{0}},
    },
    {{"Touch", {"TouchValue"}, {}}, {"TouchEnd", {}, {}}},
    50,
    tick,
};

}  // namespace

KV_CREATE_DELETE(CapacitiveTouch, model)
KV_GET(CapacitiveTouch, TouchValueChangeTrigger)
KV_SET(CapacitiveTouch, TouchValueChangeTrigger)
KV_GET(CapacitiveTouch, MinTouchValueChangeTrigger)
KV_GET(CapacitiveTouch, MaxTouchValueChangeTrigger)
KV_GET(CapacitiveTouch, DataInterval)
KV_SET(CapacitiveTouch, DataInterval)
KV_GET(CapacitiveTouch, MinDataInterval)
KV_GET(CapacitiveTouch, MaxDataInterval)
KV_GET(CapacitiveTouch, Sensitivity)
KV_SET(CapacitiveTouch, Sensitivity)
KV_GET(CapacitiveTouch, MinSensitivity)
KV_GET(CapacitiveTouch, MaxSensitivity)
KV_GET(CapacitiveTouch, MaxTouchValue)
KV_GET(CapacitiveTouch, MinTouchValue)
KV_GET(CapacitiveTouch, TouchValue)
KV_GET(CapacitiveTouch, IsTouched)
KV_EVENT(CapacitiveTouch, Touch)
KV_EVENT(CapacitiveTouch, TouchEnd)

}  // namespace simulated_CapacitiveTouch
