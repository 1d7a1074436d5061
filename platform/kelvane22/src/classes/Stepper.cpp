// Simulated stepper motor, counted in sixteenth steps and shown times the rescale factor. While
// engaged it moves toward the target position, accelerating and braking at the set acceleration
// without passing the velocity limit, and says when it stops; in run mode it turns at the
// velocity limit instead, its sign the direction. A disengaged motor does not move.
#include "../motor.h"
#include "kelvane22/Stepper.h"

#include <cmath>

using namespace kvsim;

namespace {

enum ControlMode : int32_t { CONTROL_MODE_STEP = 0, CONTROL_MODE_RUN = 1 };

const EnumRegistration control_mode_enum{
    {"ControlMode", {{CONTROL_MODE_STEP, "CONTROL_MODE_STEP"}, {CONTROL_MODE_RUN, "CONTROL_MODE_RUN"}}}};

constexpr double kMaxPosition = 1e15;

// The fastest velocity from which braking at `acceleration`, one step of it per interval, still
// stops the motor within `distance`.
double braking_velocity(double distance, double acceleration, double seconds)
{
    double half_step = acceleration * seconds / 2;
    return -half_step + std::sqrt(half_step * half_step + 2 * acceleration * std::fabs(distance));
}

void tick(Channel &channel, Live &live)
{
    double seconds = interval_seconds(channel);
    double position = number(channel, "Position");
    double velocity = number(channel, "Velocity");
    double was_velocity = velocity;
    bool was_moving = from_value<int32_t>(channel.values["IsMoving"]) != 0;

    bool engaged = from_value<int32_t>(channel.values["Engaged"]) != 0;
    bool stepping = engaged && from_value<int32_t>(channel.values["ControlMode"]) == CONTROL_MODE_STEP;
    if (engaged) {
        double acceleration = number(channel, "Acceleration");
        double limit = number(channel, "VelocityLimit");
        if (!stepping) {
            velocity = approach(velocity, limit, acceleration * seconds);
            position += velocity * seconds;
        } else {
            double distance = number(channel, "TargetPosition") - position;
            double wanted = std::copysign(std::min(std::fabs(limit), braking_velocity(distance, acceleration, seconds)),
                                          distance);
            velocity = approach(velocity, wanted, acceleration * seconds);
            // Slow enough to stop within an interval, the motor halts on the target rather than
            // passing it; it reports zero velocity at the next interval.
            bool arrives = velocity * distance > 0 && std::fabs(distance) <= std::fabs(velocity) * seconds &&
                           std::fabs(velocity) <= acceleration * seconds * (1 + 1e-9);
            position = arrives ? number(channel, "TargetPosition") : position + velocity * seconds;
        }
        position = std::clamp(position, -kMaxPosition, kMaxPosition);
    } else {
        velocity = 0;  // the coils let go: the motor stands where it is
    }

    double factor = rescale_factor(channel);
    bool moved = position != number(channel, "Position");
    if (moved) {
        channel.values["Position"] = position;
        report<DoubleEvent>(live, channel, "PositionChange", position * factor);
    }
    if (velocity != was_velocity) {
        channel.values["Velocity"] = velocity;
        report<DoubleEvent>(live, channel, "VelocityChange", velocity * factor);
    }
    // Passing through zero velocity on the way to a target behind the motor is no stop.
    bool moving = velocity != 0 || (stepping && position != number(channel, "TargetPosition"));
    channel.values["IsMoving"] = int64_t{moving};
    if (!moving && (was_moving || moved))
        live.calls.push_back([&channel] { call_event<KelvaneStepper_OnStoppedHandler>(channel, "Stopped"); });
}

// The offset moves the position and the target alike, so the motor does not move for it.
int32_t add_position_offset(Channel &channel, double offset)
{
    const Property &prop = *property(*channel.model, "Position");
    double shift = from_value<double>(kept(channel, prop, offset));
    double position = number(channel, "Position") + shift;
    double target = number(channel, "TargetPosition") + shift;
    if (std::isnan(shift) || std::fabs(position) > kMaxPosition || std::fabs(target) > kMaxPosition)
        return KELVANE_EOUTOFRANGE;
    channel.values["Position"] = position;
    channel.values["TargetPosition"] = target;
    return 0;
}

const ClassModel model{
    "Stepper",
    {31, "CHANNEL_CLASS_STEPPER", "Stepper", "Stepper", 3, "Motor", 131, "DEVICE_ID_KV_STC1", "Stepper Motor Controller", "KV-STC1", 120, 480131},
    {
        {"DataInterval", Kind::U32, int64_t{250}, nullptr, Limits{100, 60000}, true},
        {"HoldingCurrentLimit", Kind::F64, 0.5, nullptr, Limits{0, 4}, true},
        {"CurrentLimit", Kind::F64, 1.0, nullptr, Limits{0, 4}, true},
        {"Position", Kind::F64, 0.0, nullptr, Limits{-kMaxPosition, kMaxPosition}, false, true, nullptr, nullptr,
         rescale_factor},
        {"TargetPosition", Kind::F64, 0.0, nullptr, Limits{-kMaxPosition, kMaxPosition}, true, true, nullptr, nullptr,
         rescale_factor},
        {"VelocityLimit", Kind::F64, 10000.0, nullptr, Limits{-250000, 250000}, true, true, nullptr, nullptr, rescale_factor},
        {"Velocity", Kind::F64, 0.0, nullptr, {}, false, true, nullptr, nullptr, rescale_factor},
        {"Acceleration", Kind::F64, 10000.0, nullptr, Limits{320, 10000000}, true, true, nullptr, nullptr, rescale_factor},
        {"ControlMode", Kind::Enum, int64_t{CONTROL_MODE_STEP}, "ControlMode", {}, true},
        {"Engaged", Kind::I32, int64_t{0}, nullptr, Limits{0, 1}, true},
        {"IsMoving", Kind::I32, int64_t{0}},
        {"RescaleFactor", Kind::F64, 1.0, nullptr, Limits{1e-6, 1e6}, true},
        {"MinFailsafeTime", Kind::U32, int64_t{500}},
        {"MaxFailsafeTime", Kind::U32, int64_t{30000}},
    },
    {
        {"PositionChange", {"Position"}, {}},
        {"VelocityChange", {"Velocity"}, {}},
        {"Stopped", {}, {}},
    },
    250,
    tick,
};

}  // namespace

KV_CREATE_DELETE(Stepper, model)
KV_GET(Stepper, DataInterval)
KV_SET(Stepper, DataInterval)
KV_GET(Stepper, HoldingCurrentLimit)
KV_SET(Stepper, HoldingCurrentLimit)
KV_GET(Stepper, MinDataInterval)
KV_GET(Stepper, MaxDataInterval)
KV_GET(Stepper, MaxPosition)
KV_GET(Stepper, MaxVelocityLimit)
KV_GET(Stepper, MaxAcceleration)
KV_GET(Stepper, MaxCurrentLimit)
KV_GET(Stepper, MinPosition)
KV_GET(Stepper, MinVelocityLimit)
KV_GET(Stepper, MinAcceleration)
KV_GET(Stepper, MinCurrentLimit)
KV_GET(Stepper, ControlMode)
KV_SET(Stepper, ControlMode)
KV_GET(Stepper, Position)
KV_GET(Stepper, TargetPosition)
KV_SET(Stepper, TargetPosition)
KV_SET_ASYNC(Stepper, TargetPosition)
KV_GET(Stepper, VelocityLimit)
KV_SET(Stepper, VelocityLimit)
KV_GET(Stepper, Velocity)
KV_GET(Stepper, Acceleration)
KV_SET(Stepper, Acceleration)
KV_GET(Stepper, CurrentLimit)
KV_SET(Stepper, CurrentLimit)
KV_GET(Stepper, IsMoving)
KV_GET(Stepper, Engaged)
KV_SET(Stepper, Engaged)
KV_GET(Stepper, RescaleFactor)
KV_SET(Stepper, RescaleFactor)
KV_GET(Stepper, MaxFailsafeTime)
KV_GET(Stepper, MinFailsafeTime)
KV_EVENT(Stepper, PositionChange)
KV_EVENT(Stepper, VelocityChange)
KV_EVENT(Stepper, Stopped)

KV_EXPORT int32_t KelvaneStepper_addPositionOffset(KelvaneHandle h, double offset)
{
    return action(h, "KelvaneStepper_addPositionOffset", show_args(h, offset),
                  [offset](Channel &channel) { return add_position_offset(channel, offset); });
}
