#include "channel_object.h"

#include <kelvane22/RFID.h>

using namespace kelvane;

namespace {

const ChannelClass rfid{
    "KelvaneRFID",
    KelvaneRFID_create,
    KelvaneRFID_delete,
    ONE_OUTLET,
};

void get_last_tag(void *self)
{
    static std::atomic<t_symbol *> selector{nullptr};
    ChannelObject *x = as_channel(self);
    t_symbol *s = cached_selector(selector, "getLastTag", true);
    char tag[24] = {};
    int32_t protocol = 0;
    if (int32_t code = KelvaneRFID_getLastTag(handle_of(x), tag, sizeof tag, &protocol)) {
        post_error(code, "KelvaneRFID_getLastTag() failed");
        return;
    }
    tag[sizeof tag - 1] = '\0';  // whatever the library wrote, the text ends inside the buffer
    t_atom atoms[2];
    to_atom(atoms[0], static_cast<const char *>(tag));
    to_atom(atoms[1], Kelvane_enumString("RFIDProtocol", protocol));
    outlet_anything(main_outlet_of(x), s, 2, atoms);
}

void write_tag(void *self, t_symbol *tag, t_symbol *protocol_name, t_atom_long lock_tag)
{
    int32_t protocol = Kelvane_enumFromString(protocol_name->s_name);  // passed on untested: the device decides
    if (int32_t code = KelvaneRFID_write(handle_of(as_channel(self)), tag->s_name, protocol, static_cast<int32_t>(lock_tag)))
        post_error(code, "KelvaneRFID_write() failed");
}

const MessageRow messages[] = {
    INTEGER_GETTER(KelvaneRFID, AntennaEnabled),
    INTEGER_SETTER(KelvaneRFID, AntennaEnabled),
    INTEGER_GETTER(KelvaneRFID, TagPresent),
    message_row("getLastTag", &get_last_tag),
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
