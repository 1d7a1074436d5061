/*
 * Registers a satellite positioning receiver, which can be read but not set: its message rows are
 * all getters. Events bring the same quantities, grouped by position, by heading and by fix state.
 */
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

// Signs carry the hemisphere: a latitude of -33.9 with a longitude of 151.2 is 33.9 degrees south
// and 151.2 degrees east.
const MessageRow messages[] = {
    GETTER(KelvaneGPS, Altitude, "the altitude above sea level, in metres"),
    GETTER(KelvaneGPS, Heading, "the direction of travel, in degrees clockwise from north"),
    GETTER(KelvaneGPS, Latitude, "the latitude, in degrees north (negative south)"),
    GETTER(KelvaneGPS, Longitude, "the longitude, in degrees east (negative west)"),
    GETTER(KelvaneGPS, PositionFixState, "whether the receiver has a position fix (1) or not (0)"),
    GETTER(KelvaneGPS, Velocity, "the speed over the ground, in kilometres per hour"),
};

// PositionChange joins values that have three separate getters, and it names none of them.
// HeadingChange names the heading getter, although it brings the speed as a second value.
const EventRow events[] = {
    EVENT(KelvaneGPS, PositionChange,
          "Sent when the position changes: the latitude and the longitude in degrees, then the altitude in metres."),
    EVENT(KelvaneGPS, HeadingChange,
          "Sent when the heading changes: the heading in degrees from north, then the speed in kilometres per hour.")
        .also_reported_by("getHeading"),
    EVENT(KelvaneGPS, PositionFixStateChange, "Sent when the receiver gains (1) or loses (0) its position fix.")
        .also_reported_by("getPositionFixState"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(gps, messages, events);
}
