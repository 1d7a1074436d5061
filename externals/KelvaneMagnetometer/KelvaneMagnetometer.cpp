#include "channel_object.h"

#include <kelvane22/Magnetometer.h>

using namespace kelvane;

namespace {

const ChannelClass magnetometer{
    "KelvaneMagnetometer",
    KelvaneMagnetometer_create,
    KelvaneMagnetometer_delete,
    ERROR_OUTLET,
    "Measure a magnetic field on up to three axes",
    "Reads the magnetic field of a magnetometer channel, with its limits, change trigger, data interval and heating. While started, the channel's data events leave the left outlet.",
    {"Motion"},
};

const MessageRow messages[] = {
    PROPERTY(KelvaneMagnetometer, DataInterval, "interval", "the time between data events, in milliseconds"),
    LIMIT_GETTER(KelvaneMagnetometer, Max, DataInterval, "the highest data interval the device allows, in milliseconds"),
    TUPLE_LIMIT(KelvaneMagnetometer, Max, MagneticField,
                "Reports the strongest magnetic field the sensor measures along each of its three axes, in gauss.",
                Elements<3>),
    LIMIT_GETTER(KelvaneMagnetometer, Max, MagneticFieldChangeTrigger,
                 "the highest magnetic field change trigger the device allows, in gauss"),
    LIMIT_GETTER(KelvaneMagnetometer, Min, DataInterval, "the lowest data interval the device allows, in milliseconds"),
    TUPLE_LIMIT(KelvaneMagnetometer, Min, MagneticField,
                "Reports the lowest magnetic field the sensor measures along each of its three axes, in gauss.",
                Elements<3>),
    LIMIT_GETTER(KelvaneMagnetometer, Min, MagneticFieldChangeTrigger,
                 "the lowest magnetic field change trigger the device allows, in gauss"),
    TUPLE_GETTER(KelvaneMagnetometer, MagneticField,
                 "Reports the magnetic field along each of the three axes, in gauss.", Elements<3>),
    PROPERTY(KelvaneMagnetometer, MagneticFieldChangeTrigger, "trigger",
             "the magnetic field change trigger, in gauss: how far an axis must move before fieldStrengthChange is sent"),
    GETTER(KelvaneMagnetometer, AxisCount, "how many axes the sensor measures"),
    GETTER(KelvaneMagnetometer, Timestamp, "the time of the last sample, in milliseconds since the channel opened"),
    SWITCH_PROPERTY(KelvaneMagnetometer, HeatingEnabled, "on",
             "whether the sensor is kept warm for steadier readings in the cold (1) or not (0)"),
};

const EventRow events[] = {
    NAMED_EVENT(KelvaneMagnetometer, MagneticFieldChange, "fieldStrengthChange",
                "Sent when the magnetic field changes past the change trigger: the three axes in gauss, then the "
                "timestamp in milliseconds.",
                Elements<3>, AsIs),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(magnetometer, messages, events);
}
