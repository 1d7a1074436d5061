#include "channel_object.h"

#include <kelvane22/Gyroscope.h>

using namespace kelvane;

namespace {

const ChannelClass gyroscope{
    "KelvaneGyroscope",
    KelvaneGyroscope_create,
    KelvaneGyroscope_delete,
    ERROR_OUTLET,
    "Measure angular rate on up to three axes",
    "Reads the angular rate of a gyroscope channel, with its limits, data interval and heating, and zeroes it. While started, the channel's data events leave the left outlet.",
    {"Motion"},
};

const MessageRow messages[] = {
    PROPERTY(KelvaneGyroscope, DataInterval),
    GETTER(KelvaneGyroscope, MaxDataInterval),
    TUPLE_GETTER(KelvaneGyroscope, MaxAngularRate, Elements<3>),
    GETTER(KelvaneGyroscope, MinDataInterval),
    TUPLE_GETTER(KelvaneGyroscope, MinAngularRate, Elements<3>),
    TUPLE_GETTER(KelvaneGyroscope, AngularRate, Elements<3>),
    GETTER(KelvaneGyroscope, AxisCount),
    GETTER(KelvaneGyroscope, Timestamp),
    PROPERTY(KelvaneGyroscope, HeatingEnabled),
    NAMED_ACTION(KelvaneGyroscope, zeroGyro, zero),
};

const EventRow events[] = {
    EVENT(KelvaneGyroscope, AngularRateUpdate, Elements<3>, AsIs),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(gyroscope, messages, events);
}
