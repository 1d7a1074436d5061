// Simulated 4-20 mA current input: a loop current that varies slowly across the loop's span,
// reported when it moves past the change trigger. With the loop supply off, a loop-powered
// transmitter draws nothing.
#include "../sim.h"
#include "kelvane22/CurrentInput.h"

using namespace kvsim;

namespace simulated_CurrentInput {

namespace {

constexpr int64_t kPowerSupplyOff = 1;  // POWER_SUPPLY_OFF

// A 4-20 mA loop between 6 and 18 mA, resolved to 1 uA.
const Drift loop_current{.centre = 0.012, .swing = 0.006, .swing_s = 15, .noise = 0.000002};

void tick(Channel &channel, Live &live)
{
    bool powered = from_value<int64_t>(channel.values["PowerSupply"]) != kPowerSupplyOff;
    double amps = powered ? rounded(drifting(channel, live, loop_current), 1e6) : 0.0;
    report_change<KelvaneCurrentInput_OnCurrentChangeHandler>(live, channel, "Current", "CurrentChangeTrigger",
                                                              "CurrentChange", amps);
}

const SimulatedClass model{
    "CurrentInput",
    {.channel_class = 23, .channel_class_enum = "CHANNEL_CLASS_CURRENT_INPUT", .channel_class_name = "Current Input",
     .channel_name = "Current Input", .device_class = 2, .device_class_name = "I/O", .device_id = 123,
     .device_id_enum = "DEVICE_ID_KV_CIN1", .device_name = "4-20 mA Input", .device_sku = "KV-CIN1",
     .device_version = 100, .serial_number = 480123},
    {
        {.name = "DataInterval", .kind = Kind::U32, .initial = int64_t{250}, .limits = Limits{20, 60000},
         .writable = true},
        {.name = "Current", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0.0, 0.025}},
        {.name = "CurrentChangeTrigger", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0.0, 0.025},
         .writable = true},
        {.name = "PowerSupply", .kind = Kind::Enum, .initial = int64_t{3}, .enum_type = "PowerSupply",
         .writable = true},
    },
    {{"CurrentChange", {"Current"}, {}}},
    250,
    tick,
};

}  // namespace

KV_CREATE_DELETE(CurrentInput, model)
KV_GET(CurrentInput, DataInterval)
KV_SET(CurrentInput, DataInterval)
KV_GET(CurrentInput, MinDataInterval)
KV_GET(CurrentInput, MaxDataInterval)
KV_GET(CurrentInput, MaxCurrent)
KV_GET(CurrentInput, MaxCurrentChangeTrigger)
KV_GET(CurrentInput, MinCurrent)
KV_GET(CurrentInput, MinCurrentChangeTrigger)
KV_GET(CurrentInput, Current)
KV_GET(CurrentInput, CurrentChangeTrigger)
KV_SET(CurrentInput, CurrentChangeTrigger)
KV_GET(CurrentInput, PowerSupply)
KV_SET(CurrentInput, PowerSupply)
KV_EVENT(CurrentInput, CurrentChange)

}  // namespace simulated_CurrentInput
