// Simulated infrared receiver: now and then a button of a remote is pressed; while it is held
// the remote sends repeats of its code about every 110 ms, as remotes do.
#include "../sim.h"
#include "kelvane22/IR.h"

#include <iterator>
#include <string>

using namespace kvsim;

namespace simulated_IR {

namespace {

const char *const HELD = "HeldButton";  // index into `remote` of the button held down, -1 for none

struct Button {
    const char *code;
    uint32_t bit_count;
};
const Button remote[] = {
    {"4bb640bf", 32},  // power
    {"4bb6c03f", 32},  // volume up
    {"4bb620df", 32},  // volume down
    {"4bb6a05f", 32},  // next
    {"a90", 12},       // a second remote with short codes
};

void send_code(Channel &channel, Live &live, const Button &button, int32_t is_repeat)
{
    channel.values["LastCode"] = std::string(button.code);
    channel.values["LastCodeBitCount"] = int64_t{button.bit_count};
    // The code text is static, so it outlives the call.
    report<KelvaneIR_OnCodeHandler>(live, channel, "Code", button.code, button.bit_count, is_repeat);
}

void tick(Channel &channel, Live &live)
{
    auto held = static_cast<int64_t>(number(channel, HELD));
    auto chance = [&](int in) { return std::uniform_int_distribution<int>(1, in)(channel.random) == 1; };
    if (held >= 0) {
        if (chance(4)) {  // released
            channel.values[HELD] = int64_t{-1};
            return;
        }
        send_code(channel, live, remote[held], 1);
    } else if (chance(12)) {
        held = std::uniform_int_distribution<int64_t>(0, std::size(remote) - 1)(channel.random);
        channel.values[HELD] = held;
        send_code(channel, live, remote[held], 0);
    }
}

const SimulatedClass model{
    "IR",
    {.channel_class = 27, .channel_class_enum = "CHANNEL_CLASS_IR", .channel_class_name = "IR Receiver",
     .channel_name = "IR Receiver", .device_class = 27, .device_class_name = "IR", .device_id = 127,
     .device_id_enum = "DEVICE_ID_KV_IR1", .device_name = "IR Receiver", .device_sku = "KV-IR1",
     .device_version = 100, .serial_number = 480127},
    {
        {.name = "LastCode", .kind = Kind::Text, .initial = std::string()},
        {.name = "LastCodeBitCount", .kind = Kind::U32, .initial = int64_t{0}},
        {.name = HELD, .kind = Kind::I32, .initial = int64_t{-1}, .internal = true},
    },
    {{"Code", {"LastCode", "LastCodeBitCount", nullptr}, {}}},
    110,
    tick,
};

}  // namespace

KV_CREATE_DELETE(IR, model)
KV_EVENT(IR, Code)

KV_EXPORT int32_t KelvaneIR_getLastCode(KelvaneHandle h, char *code, size_t code_size, uint32_t *bit_count)
{
    return get_text_into(h, "KelvaneIR_getLastCode", "LastCode", code, code_size, "LastCodeBitCount", "bit_count",
                         bit_count, [](Channel &channel) { return !std::get<std::string>(channel.values["LastCode"]).empty(); });
}

}  // namespace simulated_IR
