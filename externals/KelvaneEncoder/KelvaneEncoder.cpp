/*
 * Registers a rotary encoder input that counts pulses into a position. The getter gives the
 * position as a total, while the event gives the movement since the event before.
 */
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

// With four counts to a line, a disc of 360 lines gives 1440 counts a turn. IOMode is the one
// property here whose enumeration has another name, EncoderIOMode, so the two arguments must not
// be made alike.
const MessageRow messages[] = {
    PROPERTY_WITH_LIMITS(KelvaneEncoder, DataInterval, "interval", "the time between data events, in milliseconds"),
    LIMITS_MAX_FIRST(KelvaneEncoder, PositionChangeTrigger, "the position change trigger, in counts"),
    PROPERTY(KelvaneEncoder, Position, "position",
             "the position of the encoder, in counts (four to a line of the encoder's disc), as a 64-bit number"),
    GETTER(KelvaneEncoder, IndexPosition, "the position at which the index mark last passed, in counts"),
    PROPERTY(KelvaneEncoder, PositionChangeTrigger, "trigger",
             "the position change trigger, in counts: how far the position must move before positionChange is sent"),
    SWITCH_PROPERTY(KelvaneEncoder, Enabled, "on", "whether the input counts the encoder's pulses (1) or not (0)"),
    ENUM_PROPERTY(KelvaneEncoder, IOMode, "EncoderIOMode", "mode",
                  "the electrical interface of the encoder: push-pull, line driver or open collector, with its "
                  "pull-up"),
};

// The first value is a difference: events of 12 and then -4 mean a net move of 8 counts. A patch
// that needs the total must add them up or ask for the position.
const EventRow events[] = {
    EVENT(KelvaneEncoder, PositionChange,
          "Sent when the position has moved past the change trigger: the counts moved since the last event, the "
          "milliseconds since it, and 1 if the index mark passed meanwhile (else 0).").also_reported_by("getPosition"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(encoder, messages, events);
}
