/*
 * Describes an accelerometer channel to the shared channel code through constant data, and
 * registers it in the entry point. The class record supplies the library's create and delete
 * functions, the message rows list what a patch can set or ask for, and the event rows list what
 * the channel sends by itself while started.
 */
#include "channel_object.h"

#include <kelvane22/Accelerometer.h>

using namespace kelvane;

namespace {

// The outlet flag and the help text belong together: with ERROR_OUTLET the text speaks of the left
// outlet, with ONE_OUTLET of the outlet.
const ChannelClass accelerometer{
    "KelvaneAccelerometer",
    KelvaneAccelerometer_create,
    KelvaneAccelerometer_delete,
    ERROR_OUTLET,
    "Measure acceleration on up to three axes",
    "Reads the acceleration of an accelerometer channel, with its limits, change trigger, data interval and heating. While started, the channel's data events leave the left outlet.",
    {"Motion"},
};

// Elements<3> is fixed at compile time, so the acceleration rows keep three values whatever
// AxisCount reports. The data interval uses a plain PROPERTY row and has its limits in separate
// Max and Min rows.
const MessageRow messages[] = {
    PROPERTY(KelvaneAccelerometer, DataInterval, "interval", "the time between data events, in milliseconds"),
    GETTER(KelvaneAccelerometer, Timestamp, "the time of the last sample, in milliseconds since the channel opened"),
    LIMIT_GETTER(KelvaneAccelerometer, Max, DataInterval, "the highest data interval the device allows, in milliseconds"),
    TUPLE_LIMIT(KelvaneAccelerometer, Max, Acceleration,
                "Reports the highest acceleration the sensor measures on each of its three axes, in g.", Elements<3>),
    LIMIT_GETTER(KelvaneAccelerometer, Max, AccelerationChangeTrigger,
                 "the highest acceleration change trigger the device allows, in g"),
    LIMIT_GETTER(KelvaneAccelerometer, Min, DataInterval, "the lowest data interval the device allows, in milliseconds"),
    TUPLE_LIMIT(KelvaneAccelerometer, Min, Acceleration,
                "Reports the lowest acceleration the sensor measures on each of its three axes, in g.", Elements<3>),
    LIMIT_GETTER(KelvaneAccelerometer, Min, AccelerationChangeTrigger,
                 "the lowest acceleration change trigger the device allows, in g"),
    TUPLE_GETTER(KelvaneAccelerometer, Acceleration,
                 "Reports the acceleration on each of the three axes, in g (gravity counts: a device at rest reads 1 "
                 "upward).",
                 Elements<3>),
    PROPERTY(KelvaneAccelerometer, AccelerationChangeTrigger, "trigger",
             "the acceleration change trigger, in g: how far an axis must move before accelerationChange is sent"),
    GETTER(KelvaneAccelerometer, AxisCount, "how many axes the sensor measures"),
    SWITCH_PROPERTY(KelvaneAccelerometer, HeatingEnabled, "on",
             "whether the sensor is kept warm for steadier readings in the cold (1) or not (0)"),
};

// The converters follow the order of the event's values: Elements<3> for the array of axes, then
// AsIs for the timestamp, 3 + 1 = 4 values in all. The getter is named by a plain string, which
// must be kept equal to the message it stands for.
const EventRow events[] = {
    EVENT(KelvaneAccelerometer, AccelerationChange,
          "Sent when the acceleration changes past the change trigger: the three axes in g, then the timestamp in "
          "milliseconds.",
          Elements<3>, AsIs).also_reported_by("getAcceleration"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(accelerometer, messages, events);
}
