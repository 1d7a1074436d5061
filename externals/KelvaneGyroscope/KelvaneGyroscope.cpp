/*
 * Registers a gyroscope that reports angular rates, not angles. A patch that needs an angle has to
 * add up rate times time, for which each event brings a timestamp: 90 degrees per second held for
 * 250 milliseconds is a turn of 22.5 degrees.
 */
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

// The zeroing row gives two names, zeroGyro and zero, where the ACTION row of the frequency
// counter gives one. Motion during zeroing is taken into the offset: a device turning at 2 degrees
// per second meanwhile reads -2 once it is at rest.
const MessageRow messages[] = {
    PROPERTY(KelvaneGyroscope, DataInterval, "interval", "the time between data events, in milliseconds"),
    LIMIT_GETTER(KelvaneGyroscope, Max, DataInterval, "the highest data interval the device allows, in milliseconds"),
    TUPLE_LIMIT(KelvaneGyroscope, Max, AngularRate,
                "Reports the highest angular rate the sensor measures about each of its three axes, in degrees per "
                "second.",
                Elements<3>),
    LIMIT_GETTER(KelvaneGyroscope, Min, DataInterval, "the lowest data interval the device allows, in milliseconds"),
    TUPLE_LIMIT(KelvaneGyroscope, Min, AngularRate,
                "Reports the lowest angular rate the sensor measures about each of its three axes, in degrees per "
                "second.",
                Elements<3>),
    TUPLE_GETTER(KelvaneGyroscope, AngularRate,
                 "Reports how fast the device turns about each of the three axes, in degrees per second.",
                 Elements<3>),
    GETTER(KelvaneGyroscope, AxisCount, "how many axes the sensor measures"),
    GETTER(KelvaneGyroscope, Timestamp, "the time of the last sample, in milliseconds since the channel opened"),
    SWITCH_PROPERTY(KelvaneGyroscope, HeatingEnabled, "on",
             "whether the sensor is kept warm for steadier readings in the cold (1) or not (0)"),
    NAMED_ACTION(KelvaneGyroscope, zeroGyro, zero,
                 "Takes the present reading as zero on every axis, removing the gyroscope's offset; keep the device "
                 "still meanwhile."),
};

// The update comes at each data interval, as there is no change trigger among the messages, so a
// device at rest goes on sending. Elements<3> takes the axes and AsIs the timestamp, in that
// order.
const EventRow events[] = {
    EVENT(KelvaneGyroscope, AngularRateUpdate,
          "Sent at each data interval: the angular rate about the three axes in degrees per second, then the "
          "timestamp in milliseconds.",
          Elements<3>, AsIs).also_reported_by("getAngularRate"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(gyroscope, messages, events);
}
