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
    INTEGER_GETTER(KelvaneEncoder, DataInterval),
    INTEGER_SETTER(KelvaneEncoder, DataInterval),
    INTEGER_GETTER(KelvaneEncoder, MinDataInterval),
    INTEGER_GETTER(KelvaneEncoder, MaxDataInterval),
    INTEGER_GETTER(KelvaneEncoder, MaxPositionChangeTrigger),
    INTEGER_GETTER(KelvaneEncoder, MinPositionChangeTrigger),
    INTEGER_GETTER(KelvaneEncoder, Position),
    INTEGER_SETTER(KelvaneEncoder, Position),
    INTEGER_GETTER(KelvaneEncoder, IndexPosition),
    INTEGER_GETTER(KelvaneEncoder, PositionChangeTrigger),
    INTEGER_SETTER(KelvaneEncoder, PositionChangeTrigger),
    INTEGER_GETTER(KelvaneEncoder, Enabled),
    INTEGER_SETTER(KelvaneEncoder, Enabled),
    ENUM_GETTER(KelvaneEncoder, IOMode, "EncoderIOMode"),
    ENUM_SETTER(KelvaneEncoder, IOMode),
};

const EventRow events[] = {
    EVENT(KelvaneEncoder, PositionChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(encoder, messages, events);
}
