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
    "Reports the infrared codes an infrared channel receives, and the last one on request. While started, the channel's data events leave the outlet.",
    {"Identification and display"},
};

const MessageRow messages[] = {
    TEXT_BUFFER_GETTER(KelvaneIR, LastCode,
                       "Reports the last code received: its text in hexadecimal digits, then its length in bits.", 33,
                       AsIs),
};

const EventRow events[] = {
    EVENT(KelvaneIR, Code,
          "Sent for each code received: its text in hexadecimal digits, its length in bits, and 1 when it repeats "
          "the code before it (a button held down), else 0."),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(ir, messages, events);
}
