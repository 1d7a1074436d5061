#include "channel_object.h"

#include <kelvane22/IR.h>

using namespace kelvane;

namespace {

const ChannelClass ir{
    "KelvaneIR",
    KelvaneIR_create,
    KelvaneIR_delete,
    ONE_OUTLET,
    "Send and receive infrared remote control codes",
    "Transmits infrared codes and reports the codes it learns and receives on an infrared channel. While started, the channel's data events leave the outlet.",
};

const MessageRow messages[] = {
    TEXT_BUFFER_GETTER(KelvaneIR, LastCode, 33, AsIs),
};

const EventRow events[] = {
    EVENT(KelvaneIR, Code),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(ir, messages, events);
}
