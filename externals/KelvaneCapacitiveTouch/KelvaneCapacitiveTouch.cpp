/*
 * Registers a capacitive touch input with its settings, its readings and two events. Touch and
 * TouchEnd together trace one contact: the first may repeat while the touch is held, the second
 * closes it.
 */
#include "channel_object.h"

#include <kelvane22/CapacitiveTouch.h>

using namespace kelvane;

namespace {

const ChannelClass capacitive_touch{
    "KelvaneCapacitiveTouch",
    KelvaneCapacitiveTouch_create,
    KelvaneCapacitiveTouch_delete,
    ONE_OUTLET,
    "Read a capacitive touch input",
    "Reports touches and touch values of a capacitive touch channel and sets its sensitivity and change trigger. While started, the channel's data events leave the outlet.",
    {"Inputs and outputs"},
};

// The change trigger acts on a touch that is already held: with a trigger of 0.1, a touch sent at
// 0.4 is sent again near 0.5 or 0.3. The TouchValue limits bound a reading, whereas the limits of
// the three properties bound what may be set.
const MessageRow messages[] = {
    PROPERTY_WITH_LIMITS(KelvaneCapacitiveTouch, TouchValueChangeTrigger, "trigger",
                         "the touch value change trigger: how far the touch value of a held touch must move before touch is sent again"),
    PROPERTY_WITH_LIMITS(KelvaneCapacitiveTouch, DataInterval, "interval",
                         "the time between data events, in milliseconds"),
    PROPERTY_WITH_LIMITS(KelvaneCapacitiveTouch, Sensitivity, "sensitivity",
                         "the sensitivity, from 0 to 1: the higher, the lighter a touch the input senses"),
    LIMITS_MAX_FIRST(KelvaneCapacitiveTouch, TouchValue, "a touch value reading"),
    GETTER(KelvaneCapacitiveTouch, TouchValue, "the touch value: near 0 untouched, rising toward 1 with the contact"),
    GETTER(KelvaneCapacitiveTouch, IsTouched, "whether the input is touched (1) or not (0)"),
};

// Neither event names a getter here. TouchEnd brings no value, so whatever follows it must not
// expect a number.
const EventRow events[] = {
    EVENT(KelvaneCapacitiveTouch, Touch,
          "Sent when a touch begins, and again as a held touch changes past the change trigger, with the touch value."),
    EVENT(KelvaneCapacitiveTouch, TouchEnd, "Sent, without a value, when a touch ends."),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(capacitive_touch, messages, events);
}
