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

const MessageRow messages[] = {
    PROPERTY(KelvaneRFID, AntennaEnabled),
    GETTER(KelvaneRFID, TagPresent),
    TEXT_BUFFER_GETTER(KelvaneRFID, LastTag, 24, EnumName<"RFIDProtocol">),
    message_row("write", &write_tag, A_SYM, A_SYM, A_LONG),
};

const EventRow events[] = {
    EVENT(KelvaneRFID, Tag, AsIs, EnumName<"RFIDProtocol">),
    EVENT(KelvaneRFID, TagLost, AsIs, EnumName<"RFIDProtocol">),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(rfid, messages, events);
}
