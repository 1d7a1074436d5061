#include "channel_object.h"

#include <kelvane22/IR.h>

using namespace kelvane;

namespace {

const ChannelClass ir{
    "KelvaneIR",
    KelvaneIR_create,
    KelvaneIR_delete,
    ONE_OUTLET,
};

void get_last_code(void *self)
{
    static std::atomic<t_symbol *> selector{nullptr};
    ChannelObject *x = as_channel(self);
    t_symbol *s = cached_selector(selector, "getLastCode", true);
    char code[33] = {};
    uint32_t bit_count = 0;
    if (int32_t result = KelvaneIR_getLastCode(handle_of(x), code, sizeof code, &bit_count)) {
        post_error(result, "KelvaneIR_getLastCode() failed");
        return;
    }
    code[sizeof code - 1] = '\0';  // whatever the library wrote, the text ends inside the buffer
    t_atom atoms[2];
    to_atom(atoms[0], static_cast<const char *>(code));
    to_atom(atoms[1], bit_count);
    outlet_anything(main_outlet_of(x), s, 2, atoms);
}

const MessageRow messages[] = {
    message_row("getLastCode", &get_last_code),
};

const EventRow events[] = {
    EVENT(KelvaneIR, Code),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(ir, messages, events);
}
