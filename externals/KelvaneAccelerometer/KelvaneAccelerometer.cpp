#include "channel_object.h"

#include <kelvane22/Accelerometer.h>

using namespace kelvane;

namespace {

const ChannelClass accelerometer{
    "KelvaneAccelerometer",
    KelvaneAccelerometer_create,
    KelvaneAccelerometer_delete,
    ERROR_OUTLET,
    "Measure acceleration on up to three axes",
    "Reads the acceleration of an accelerometer channel, with its limits, change trigger, data interval and heating. While started, the channel's data events leave the left outlet.",
    {"Motion"},
};

const MessageRow messages[] = {
    PROPERTY(KelvaneAccelerometer, DataInterval),
    GETTER(KelvaneAccelerometer, Timestamp),
    GETTER(KelvaneAccelerometer, MaxDataInterval),
    TUPLE_GETTER(KelvaneAccelerometer, MaxAcceleration, Elements<3>),
    GETTER(KelvaneAccelerometer, MaxAccelerationChangeTrigger),
    GETTER(KelvaneAccelerometer, MinDataInterval),
    TUPLE_GETTER(KelvaneAccelerometer, MinAcceleration, Elements<3>),
    GETTER(KelvaneAccelerometer, MinAccelerationChangeTrigger),
    TUPLE_GETTER(KelvaneAccelerometer, Acceleration, Elements<3>),
    PROPERTY(KelvaneAccelerometer, AccelerationChangeTrigger),
    GETTER(KelvaneAccelerometer, AxisCount),
    PROPERTY(KelvaneAccelerometer, HeatingEnabled),
};

const EventRow events[] = {
    EVENT(KelvaneAccelerometer, AccelerationChange, Elements<3>, AsIs),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(accelerometer, messages, events);
}
