// Live behaviour that the simulated motor classes share.
#pragma once

#include "sim.h"

#include <algorithm>

namespace kvsim {

// The motors' value events carry one double each.
using DoubleEvent = void (*)(KelvaneHandle, void *, double);

inline double interval_seconds(Channel &channel) { return from_value<uint32_t>(channel.values["DataInterval"]) / 1000.0; }

// `value` moved toward `target` by at most `step`.
inline double approach(double value, double target, double step)
{
    return target > value ? std::min(target, value + step) : std::max(target, value - step);
}

// The factor of a class whose positions the patch may rescale from the device's own units.
inline double rescale_factor(const Channel &channel)
{
    auto found = channel.values.find("RescaleFactor");
    return found != channel.values.end() ? from_value<double>(found->second) : 1.0;
}

// A duty-cycle motor for one data interval: its velocity ramps toward the target at the set
// acceleration, at the controller's resolution, and is reported every interval; the brake holds
// a motor that is asked to stand and stands, and lets go once it is driven. Returns the velocity.
inline double drive(Channel &channel, Live &live, double seconds)
{
    constexpr double duty_cycle_steps = 10000.0;
    double target = number(channel, "TargetVelocity");
    double velocity = approach(number(channel, "Velocity"), target, number(channel, "Acceleration") * seconds);
    velocity = rounded(velocity, duty_cycle_steps);
    channel.values["Velocity"] = velocity;
    report<DoubleEvent>(live, channel, "VelocityUpdate", velocity);

    double braking = target == 0 && velocity == 0 ? number(channel, "TargetBrakingStrength") : 0.0;
    if (braking != number(channel, "BrakingStrength")) {
        channel.values["BrakingStrength"] = braking;
        report<DoubleEvent>(live, channel, "BrakingStrengthChange", braking);
    }
    return velocity;
}

}  // namespace kvsim
