#include "channel_object.h"

#include <kelvane22/RFID.h>

using namespace kelvane;

namespace {

const ChannelClass rfid{
    "KelvaneRFID",
    KelvaneRFID_create,
    KelvaneRFID_delete,
    ONE_OUTLET,
    "Read and write RFID tags",
    "Reports tags as they come and go on an RFID channel, the last tag on request, and switches the antenna. While started, the channel's data events leave the outlet.",
    {"Identification and display"},
};

void write_tag(void *self, t_symbol *tag, t_symbol *protocol_name, t_atom_long lock_tag)
{
    int32_t protocol = Kelvane_enumFromString(protocol_name->s_name);  // passed on untested: the device decides
    if (int32_t code = KelvaneRFID_write(handle_of(as_channel(self)), tag->s_name, protocol, static_cast<int32_t>(lock_tag)))
        post_error(code, "KelvaneRFID_write() failed");
}

constexpr kelvane_argument_record write_arguments[] = {
    {"tag", A_SYM, nullptr}, {"protocol", A_SYM, "RFIDProtocol"}, {"lock", A_LONG, nullptr}};

const MessageRow messages[] = {
    SWITCH_PROPERTY(KelvaneRFID, AntennaEnabled, "on", "whether the reader's antenna is on, so that tags are read (1), or off (0)"),
    GETTER(KelvaneRFID, TagPresent, "whether a tag is in the reader's field (1) or not (0)"),
    TEXT_BUFFER_GETTER(KelvaneRFID, LastTag,
                       "Reports the last tag read, as its text and its protocol, even after it has left the field.", 24,
                       EnumName<"RFIDProtocol">),
    message_row("write", &write_tag,
                "Writes the text to the tag in the field, in the protocol named; a lock of 1 makes the tag "
                "read-only from then on.",
                write_arguments),
};

const EventRow events[] = {
    EVENT(KelvaneRFID, Tag, "Sent when a tag enters the field: its text, then its protocol.", AsIs,
          EnumName<"RFIDProtocol">),
    EVENT(KelvaneRFID, TagLost, "Sent when a tag leaves the field: its text, then its protocol.", AsIs,
          EnumName<"RFIDProtocol">),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(rfid, messages, events);
}
