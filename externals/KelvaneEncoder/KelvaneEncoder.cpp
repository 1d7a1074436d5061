#include "channel_object.h"

#include <kelvane22/Encoder.h>

using namespace kelvane;

namespace {

const ChannelClass encoder{
    "KelvaneEncoder",
    KelvaneEncoder_create,
    KelvaneEncoder_delete,
    ONE_OUTLET,
    "Read a rotary encoder",
    "Reports the position changes of an encoder channel, with its data interval, change trigger and position. While started, the channel's data events leave the outlet.",
    {"Motors", "Motion"},
};

const MessageRow messages[] = {
    PROPERTY_WITH_LIMITS(KelvaneEncoder, DataInterval),
    LIMITS_MAX_FIRST(KelvaneEncoder, PositionChangeTrigger),
    PROPERTY(KelvaneEncoder, Position),
    GETTER(KelvaneEncoder, IndexPosition),
    PROPERTY(KelvaneEncoder, PositionChangeTrigger),
    PROPERTY(KelvaneEncoder, Enabled),
    ENUM_PROPERTY(KelvaneEncoder, IOMode, "EncoderIOMode"),
};

const EventRow events[] = {
    EVENT(KelvaneEncoder, PositionChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(encoder, messages, events);
}
