// Simulated digital input: a state that changes now and then, an input mode, a power supply.
#include "../sim.h"
#include "kelvane22/DigitalInput.h"

using namespace kvsim;

namespace {

void tick(Channel &channel, Live &live)
{
    if (std::uniform_int_distribution<int>(0, 2)(channel.random) != 0)
        return;
    int32_t state = std::get<int64_t>(channel.values["State"]) ? 0 : 1;
    channel.values["State"] = int64_t{state};
    report<KelvaneDigitalInput_OnStateChangeHandler>(live, channel, "StateChange", state);
}

const ClassModel model{
    "DigitalInput",
    {1, "CHANNEL_CLASS_DIGITAL_INPUT", "Digital Input", "Digital Input", 2, "I/O", 101, "DEVICE_ID_KV_DIN4", "4x Digital Input", "KV-DIN4", 110, 480101},
    {
        {"State", Kind::I32, int64_t{0}},
        {"InputMode", Kind::Enum, int64_t{1}, "InputMode", {}, true},
        {"PowerSupply", Kind::Enum, int64_t{2}, "PowerSupply", {}, true},
    },
    {{"StateChange", {"State"}, {}}},
    250,
    tick,
};

}  // namespace

KV_CREATE_DELETE(DigitalInput, model)
KV_GET(DigitalInput, State)
KV_GET(DigitalInput, PowerSupply)
KV_SET(DigitalInput, PowerSupply)
KV_GET(DigitalInput, InputMode)
KV_SET(DigitalInput, InputMode)
KV_EVENT(DigitalInput, StateChange)
