// Simulated digital input: a state that changes now and then, an input mode, a power supply.
#include "../sim.h"
#include "kelvane22/DigitalInput.h"

using namespace kvsim;

namespace simulated_DigitalInput {

namespace {

void tick(Channel &channel, Live &live)
{
    if (std::uniform_int_distribution<int>(0, 2)(channel.random) != 0)
        return;
    int32_t state = std::get<int64_t>(channel.values["State"]) ? 0 : 1;
    channel.values["State"] = int64_t{state};
    report<KelvaneDigitalInput_OnStateChangeHandler>(live, channel, "StateChange", state);
}

const SimulatedClass model{
    "DigitalInput",
    {.channel_class = 1, .channel_class_enum = "CHANNEL_CLASS_DIGITAL_INPUT", .channel_class_name = "Digital Input",
     .channel_name = "Digital Input", .device_class = 2, .device_class_name = "I/O", .device_id = 101,
     .device_id_enum = "DEVICE_ID_KV_DIN4", .device_name = "4x Digital Input", .device_sku = "KV-DIN4",
     .device_version = 110, .serial_number = 480101},
    {
        {.name = "State", .kind = Kind::I32, .initial = int64_t{0}},
        {.name = "InputMode", .kind = Kind::Enum, .initial = int64_t{1}, .enum_type = "InputMode", .writable = true},
        {.name = "PowerSupply", .kind = Kind::Enum, .initial = int64_t{2}, .enum_type = "PowerSupply",
         .writable = true},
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

}  // namespace simulated_DigitalInput
