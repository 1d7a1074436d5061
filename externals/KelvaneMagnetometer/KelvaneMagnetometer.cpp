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
    PROPERTY(KelvaneMagnetometer, DataInterval),
    GETTER(KelvaneMagnetometer, MaxDataInterval),
    TUPLE_GETTER(KelvaneMagnetometer, MaxMagneticField, Elements<3>),
    GETTER(KelvaneMagnetometer, MaxMagneticFieldChangeTrigger),
    GETTER(KelvaneMagnetometer, MinDataInterval),
    TUPLE_GETTER(KelvaneMagnetometer, MinMagneticField, Elements<3>),
    GETTER(KelvaneMagnetometer, MinMagneticFieldChangeTrigger),
    TUPLE_GETTER(KelvaneMagnetometer, MagneticField, Elements<3>),
    PROPERTY(KelvaneMagnetometer, MagneticFieldChangeTrigger),
    GETTER(KelvaneMagnetometer, AxisCount),
    GETTER(KelvaneMagnetometer, Timestamp),
    PROPERTY(KelvaneMagnetometer, HeatingEnabled),
};

const EventRow events[] = {
    NAMED_EVENT(KelvaneMagnetometer, MagneticFieldChange, "fieldStrengthChange", Elements<3>, AsIs),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(magnetometer, messages, events);
}
