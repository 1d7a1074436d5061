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

const MessageRow messages[] = {
    PROPERTY_WITH_LIMITS(KelvaneCapacitiveTouch, TouchValueChangeTrigger),
    PROPERTY_WITH_LIMITS(KelvaneCapacitiveTouch, DataInterval),
    PROPERTY_WITH_LIMITS(KelvaneCapacitiveTouch, Sensitivity),
    LIMITS_MAX_FIRST(KelvaneCapacitiveTouch, TouchValue),
    GETTER(KelvaneCapacitiveTouch, TouchValue),
    GETTER(KelvaneCapacitiveTouch, IsTouched),
};

const EventRow events[] = {
    EVENT(KelvaneCapacitiveTouch, Touch),
    EVENT(KelvaneCapacitiveTouch, TouchEnd),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(capacitive_touch, messages, events);
}
