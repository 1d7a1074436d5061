// Simulated RFID reader: tags enter and leave the field now and then while the antenna is on;
// a tag in the field can be written, and locked against later writes.
#include "../sim.h"
#include "kelvane22/RFID.h"

#include <cctype>
#include <cstring>
#include <iterator>
#include <string>

using namespace kvsim;

namespace simulated_RFID {

namespace {

// The tag in the field is held entirely in the channel's values: whether one is present, its text,
// its protocol and its lock. The tick moves tags in and out at random, updating those values first
// and then queuing the matching event with its own copy of the text. Writing changes the same
// values in place, so a later read or lost event reports the written text, and the next tag to
// arrive replaces it all.
enum Protocol : int32_t { EM4100 = 1, FDX_B = 2, TEXT = 3 };
constexpr int32_t NO_TAG_YET = 0;     // LastTagProtocol before any tag was read
constexpr size_t TEXT_TAG_LIMIT = 48;  // characters a text tag holds

// The name must match the enum_type of LastTagProtocol in the model below.
const EnumRegistration protocol_enum{{"RFIDProtocol",
                                      {{EM4100, "RFID_PROTOCOL_EM4100"},
                                       {FDX_B, "RFID_PROTOCOL_ISO11785_FDX_B"},
                                       {TEXT, "RFID_PROTOCOL_TEXT"}}}};

const char *const TAG_LOCKED = "TagLocked";  // no getter reads it; scripts may set it

struct SampleTag {
    const char *text;
    Protocol protocol;
};
// Each entry satisfies fits_protocol for its own protocol: ten hexadecimal digits, fifteen decimal
// digits and twelve printable characters.
const SampleTag sample_tags[] = {
    {"0a00bc1234", EM4100},
    {"999000000012345", FDX_B},
    {"kelvane-demo", TEXT},
};

// True for an empty string. The cast matters because the cctype tests are undefined for negative
// char values.
template <class Test>
bool all_of(const char *text, Test test)
{
    for (const char *p = text; *p; ++p)
        if (!test(static_cast<unsigned char>(*p)))
            return false;
    return true;
}

// EM4100 holds ten hexadecimal digits, FDX-B fifteen decimal digits, a text tag printable text.
bool fits_protocol(const char *tag, int32_t protocol)
{
    // The tag must not be null; the write call rules that out first.
    size_t length = std::strlen(tag);
    switch (protocol) {
    case EM4100: return length == 10 && all_of(tag, [](unsigned char c) { return std::isxdigit(c) != 0; });
    case FDX_B: return length == 15 && all_of(tag, [](unsigned char c) { return std::isdigit(c) != 0; });
    // Takes any other protocol value as text, so callers check is_protocol beforehand. An empty
    // text tag fits.
    default: return length <= TEXT_TAG_LIMIT && all_of(tag, [](unsigned char c) { return std::isprint(c) != 0; });
    }
}

bool is_protocol(int32_t value) { return value == EM4100 || value == FDX_B || value == TEXT; }

void tick(Channel &channel, Live &live)
{
    bool antenna = number(channel, "AntennaEnabled") != 0;
    bool present = number(channel, "TagPresent") != 0;
    // One chance in five on each tick, drawn whether or not it ends up being used.
    bool change = std::uniform_int_distribution<int>(0, 4)(channel.random) == 0;
    // With the antenna off, a present tag is lost on the next tick without waiting for the draw.
    if (present && (!antenna || change)) {
        // Only the presence is cleared: LastTag and its protocol stay, so the last tag can still
        // be read after it has left.
        channel.values["TagPresent"] = int64_t{0};
        std::string tag = std::get<std::string>(channel.values["LastTag"]);
        auto protocol = static_cast<int32_t>(number(channel, "LastTagProtocol"));
        // The text lives in the call's own copy until the handler returns.
        live.calls.push_back([&channel, tag, protocol] {
            call_event<KelvaneRFID_OnTagLostHandler>(channel, "TagLost", tag.c_str(), protocol);
        });
    } else if (!present && antenna && change) {
        // The distribution includes both ends, hence the size minus one: indexes 0 to 2 for three
        // samples.
        const SampleTag &sample =
            sample_tags[std::uniform_int_distribution<size_t>(0, std::size(sample_tags) - 1)(channel.random)];
        channel.values["TagPresent"] = int64_t{1};
        channel.values["LastTag"] = std::string(sample.text);
        channel.values["LastTagProtocol"] = int64_t{sample.protocol};
        // The lock belongs to the tag in the field, so every arrival starts unlocked, even when
        // the same sample comes back.
        channel.values[TAG_LOCKED] = int64_t{0};
        std::string tag = sample.text;
        live.calls.push_back([&channel, tag, protocol = sample.protocol] {
            call_event<KelvaneRFID_OnTagHandler>(channel, "Tag", tag.c_str(), protocol);
        });
    }
}

// The antenna starts on with no tag present, so tags can arrive without any setup call.
const SimulatedClass model{
    "RFID",
    {.channel_class = 7, .channel_class_enum = "CHANNEL_CLASS_RFID", .channel_class_name = "RFID",
     .channel_name = "RFID Reader", .device_class = 5, .device_class_name = "RFID", .device_id = 107,
     .device_id_enum = "DEVICE_ID_KV_RFID1", .device_name = "RFID Read-Write", .device_sku = "KV-RFID1",
     .device_version = 104, .serial_number = 480107},
    {
        {.name = "AntennaEnabled", .kind = Kind::I32, .initial = int64_t{1}, .limits = Limits{0, 1}, .writable = true},
        {.name = "TagPresent", .kind = Kind::I32, .initial = int64_t{0}},
        {.name = "LastTag", .kind = Kind::Text, .initial = std::string()},
        {.name = "LastTagProtocol", .kind = Kind::Enum, .initial = int64_t{NO_TAG_YET}, .enum_type = "RFIDProtocol"},
        {.name = TAG_LOCKED, .kind = Kind::I32, .initial = int64_t{0}},
    },
    {
        {"Tag", {"LastTag", "LastTagProtocol"}, {}},
        {"TagLost", {}, {}},
    },
    250,
    tick,
    {"write"},
};

}  // namespace

KV_CREATE_DELETE(RFID, model)
KV_GET(RFID, AntennaEnabled)
KV_SET(RFID, AntennaEnabled)
KV_GET(RFID, TagPresent)
KV_EVENT(RFID, Tag)
KV_EVENT(RFID, TagLost)

KV_EXPORT int32_t KelvaneRFID_getLastTag(KelvaneHandle h, char *tag, size_t tag_size, int32_t *protocol)
{
    // Whether a tag was ever read is judged by the protocol, not by the text, since a written text
    // tag may be empty.
    return get_text_into(h, "KelvaneRFID_getLastTag", "LastTag", tag, tag_size, "LastTagProtocol", "protocol", protocol,
                         [](Channel &channel) { return number(channel, "LastTagProtocol") != NO_TAG_YET; });
}

KV_EXPORT int32_t KelvaneRFID_write(KelvaneHandle h, const char *tag, int32_t protocol, int32_t lock_tag)
{
    // The order of the checks decides the error: a locked tag gives KELVANE_EPERM even when the
    // new text would not fit the protocol either.
    return action(h, "KelvaneRFID_write", show_args(h, tag, protocol, lock_tag), [=](Channel &channel) -> int32_t {
        if (!tag)
            return KELVANE_EINVAL;
        if (!is_protocol(protocol))
            return KELVANE_EBADVALUE;
        if (number(channel, "AntennaEnabled") == 0)
            return KELVANE_EPERM;
        if (number(channel, "TagPresent") == 0)
            return KELVANE_ENOENT;
        if (number(channel, TAG_LOCKED) != 0)
            return KELVANE_EPERM;
        // For example, "12345" as EM4100 has five characters instead of ten and gives
        // KELVANE_EINVAL, leaving the tag unchanged.
        if (!fits_protocol(tag, protocol))
            return KELVANE_EINVAL;
        channel.values["LastTag"] = std::string(tag);
        // A write may change the protocol too; the tag's former one is not compared.
        channel.values["LastTagProtocol"] = int64_t{protocol};
        // Any nonzero lock_tag is stored as 1, and later writes are then refused until another tag
        // arrives or a script clears the value.
        channel.values[TAG_LOCKED] = int64_t{lock_tag != 0};
        return 0;
    });
}

}  // namespace simulated_RFID
