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
    FLOAT_GETTER(KelvaneCapacitiveTouch, TouchValueChangeTrigger),
    FLOAT_SETTER(KelvaneCapacitiveTouch, TouchValueChangeTrigger),
    FLOAT_GETTER(KelvaneCapacitiveTouch, MinTouchValueChangeTrigger),
    FLOAT_GETTER(KelvaneCapacitiveTouch, MaxTouchValueChangeTrigger),
    INTEGER_GETTER(KelvaneCapacitiveTouch, DataInterval),
    INTEGER_SETTER(KelvaneCapacitiveTouch, DataInterval),
    INTEGER_GETTER(KelvaneCapacitiveTouch, MinDataInterval),
    INTEGER_GETTER(KelvaneCapacitiveTouch, MaxDataInterval),
    FLOAT_GETTER(KelvaneCapacitiveTouch, Sensitivity),
    FLOAT_SETTER(KelvaneCapacitiveTouch, Sensitivity),
    FLOAT_GETTER(KelvaneCapacitiveTouch, MinSensitivity),
    FLOAT_GETTER(KelvaneCapacitiveTouch, MaxSensitivity),
    FLOAT_GETTER(KelvaneCapacitiveTouch, MaxTouchValue),
    FLOAT_GETTER(KelvaneCapacitiveTouch, MinTouchValue),
    FLOAT_GETTER(KelvaneCapacitiveTouch, TouchValue),
    INTEGER_GETTER(KelvaneCapacitiveTouch, IsTouched),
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
