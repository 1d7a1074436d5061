// Simulated GPS receiver: a vehicle driving round a circular track of 150 m radius, speeding up
// and slowing down; the receiver needs a moment to get its first fix and loses it now and then
// for a few seconds (as under a bridge). Without a fix it reports no position.
#include "../sim.h"
#include "kelvane22/GPS.h"

#include <cmath>
#include <numbers>

using namespace kvsim;

namespace simulated_GPS {

namespace {

using std::numbers::pi;

constexpr double CENTRE_LATITUDE = 46.5197;   // degrees
constexpr double CENTRE_LONGITUDE = 6.6323;   // degrees
constexpr double GROUND_ALTITUDE = 412.0;     // metres
constexpr double RADIUS = 150.0;              // metres
constexpr double METRES_PER_DEGREE = 111320.0;
constexpr double TURN_RATE = 0.05;            // radians per second round the centre, on average
constexpr double SURGE = 0.4;                 // how far ahead of or behind the average it runs, radians
constexpr double SURGE_RATE = 0.05;           // radians per second
constexpr double FIRST_FIX_MS = 1500;         // from the open to the first fix

const char *const FIX_CHANGE_AT = "FixChangeAtMs";  // when the fix is next lost or regained; no getter reads it

enum FixState : int32_t { NO_FIX = 0, FIX = 1 };

// No position, heading or velocity without a fix.
int32_t needs_fix(const Channel &channel)
{
    auto found = channel.values.find("PositionFixState");
    return found != channel.values.end() && std::get<int64_t>(found->second) == FIX ? 0 : KELVANE_EUNKNOWNVALUE;
}

struct Fix {
    double latitude, longitude, altitude, heading, velocity;
};

// Where the vehicle is after `seconds`, at the receiver's resolution.
Fix track(double seconds)
{
    // The angle round the centre, clockwise from north, and its rate of change.
    double angle = TURN_RATE * seconds + SURGE * std::sin(SURGE_RATE * seconds);
    double rate = TURN_RATE + SURGE * SURGE_RATE * std::cos(SURGE_RATE * seconds);
    double north = RADIUS * std::cos(angle), east = RADIUS * std::sin(angle);
    double heading = std::fmod(angle * 180.0 / pi + 90.0, 360.0);  // driving clockwise: the tangent
    return {
        rounded(CENTRE_LATITUDE + north / METRES_PER_DEGREE, 1e7),
        rounded(CENTRE_LONGITUDE + east / (METRES_PER_DEGREE * std::cos(CENTRE_LATITUDE * pi / 180.0)), 1e7),
        rounded(GROUND_ALTITUDE + 3.0 * std::sin(angle), 10),  // the track slopes gently
        rounded(heading, 100),
        rounded(rate * RADIUS * 3.6, 100),
    };
}

void tick(Channel &channel, Live &live)
{
    double since_open = live.now_ms - channel.opened_ms;
    auto fix_state = static_cast<int32_t>(number(channel, "PositionFixState"));
    auto change_at = channel.values.find(FIX_CHANGE_AT);
    double due = change_at != channel.values.end() ? std::get<double>(change_at->second) : channel.opened_ms + FIRST_FIX_MS;
    if (live.now_ms >= due) {
        fix_state = fix_state == FIX ? NO_FIX : FIX;
        // A fix lasts 5 to 9 seconds here, an outage 1.5 to 3.
        double lasts = fix_state == FIX ? std::uniform_real_distribution<double>(5000, 9000)(channel.random)
                                        : std::uniform_real_distribution<double>(1500, 3000)(channel.random);
        channel.values[FIX_CHANGE_AT] = live.now_ms + lasts;
        channel.values["PositionFixState"] = int64_t{fix_state};
        report<KelvaneGPS_OnPositionFixStateChangeHandler>(live, channel, "PositionFixStateChange", fix_state);
    }
    if (fix_state != FIX)
        return;
    Fix now = track(since_open / 1000.0);
    channel.values["Latitude"] = now.latitude;
    channel.values["Longitude"] = now.longitude;
    channel.values["Altitude"] = now.altitude;
    channel.values["Heading"] = now.heading;
    channel.values["Velocity"] = now.velocity;
    report<KelvaneGPS_OnPositionChangeHandler>(live, channel, "PositionChange", now.latitude, now.longitude, now.altitude);
    report<KelvaneGPS_OnHeadingChangeHandler>(live, channel, "HeadingChange", now.heading, now.velocity);
}

const Fix start = track(0);

const SimulatedClass model{
    "GPS",
    {.channel_class = 28, .channel_class_enum = "CHANNEL_CLASS_GPS", .channel_class_name = "GPS",
     .channel_name = "GPS", .device_class = 28, .device_class_name = "GPS", .device_id = 128,
     .device_id_enum = "DEVICE_ID_KV_GPS1", .device_name = "GPS Receiver", .device_sku = "KV-GPS1",
     .device_version = 100, .serial_number = 480128},
    {
        {.name = "Altitude", .kind = Kind::F64, .initial = start.altitude, .refuse_read = needs_fix},
        {.name = "Heading", .kind = Kind::F64, .initial = start.heading, .refuse_read = needs_fix},
        {.name = "Latitude", .kind = Kind::F64, .initial = start.latitude, .refuse_read = needs_fix},
        {.name = "Longitude", .kind = Kind::F64, .initial = start.longitude, .refuse_read = needs_fix},
        {.name = "PositionFixState", .kind = Kind::I32, .initial = int64_t{NO_FIX}},
        {.name = "Velocity", .kind = Kind::F64, .initial = start.velocity, .refuse_read = needs_fix},
    },
    {
        {"PositionChange", {"Latitude", "Longitude", "Altitude"}, {}},
        {"HeadingChange", {"Heading", "Velocity"}, {}},
        {"PositionFixStateChange", {"PositionFixState"}, {}},
    },
    500,
    tick,
};

}  // namespace

KV_CREATE_DELETE(GPS, model)
KV_GET(GPS, Altitude)
KV_GET(GPS, Heading)
KV_GET(GPS, Latitude)
KV_GET(GPS, Longitude)
KV_GET(GPS, PositionFixState)
KV_GET(GPS, Velocity)
KV_EVENT(GPS, PositionChange)
KV_EVENT(GPS, HeadingChange)
KV_EVENT(GPS, PositionFixStateChange)

}  // namespace simulated_GPS
