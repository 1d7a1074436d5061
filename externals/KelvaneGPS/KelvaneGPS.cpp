#include "channel_object.h"

#include <kelvane22/GPS.h>

using namespace kelvane;

namespace {

const ChannelClass gps{
    "KelvaneGPS",
    KelvaneGPS_create,
    KelvaneGPS_delete,
    ONE_OUTLET,
    "Read a satellite positioning receiver",
    "Reports the position, altitude, heading, velocity and fix state of a positioning channel. While started, the channel's data events leave the outlet.",
    {"Motion"},
};

const MessageRow messages[] = {
    GETTER(KelvaneGPS, Altitude),
    GETTER(KelvaneGPS, Heading),
    GETTER(KelvaneGPS, Latitude),
    GETTER(KelvaneGPS, Longitude),
    GETTER(KelvaneGPS, PositionFixState),
    GETTER(KelvaneGPS, Velocity),
};

const EventRow events[] = {
    EVENT(KelvaneGPS, PositionChange),
    EVENT(KelvaneGPS, HeadingChange),
    EVENT(KelvaneGPS, PositionFixStateChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(gps, messages, events);
}
