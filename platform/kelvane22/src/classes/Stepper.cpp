// Simulated stepper motor, counted in sixteenth steps and shown times the rescale factor. While
// engaged it moves toward the target position, accelerating and braking at the set acceleration
// without passing the velocity limit, and says when it stops; in run mode it turns at the
// velocity limit instead, its sign the direction. A disengaged motor does not move.
#include "../motor.h"
#include "kelvane22/Stepper.h"

#include <cmath>

using namespace kvsim;

namespace simulated_Stepper {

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

const SimulatedClass model{
    "Stepper",
    {.channel_class = 31, .channel_class_enum = "CHANNEL_CLASS_STEPPER", .channel_class_name = "Stepper",
     .channel_name = "Stepper", .device_class = 3, .device_class_name = "Motor", .device_id = 131,
     .device_id_enum = "DEVICE_ID_KV_STC1", .device_name = "Stepper Motor Controller", .device_sku = "KV-STC1",
     .device_version = 120, .serial_number = 480131},
    {
        {.name = "DataInterval", .kind = Kind::U32, .initial = int64_t{250}, .limits = Limits{100, 60000},
         .writable = true},
        {.name = "HoldingCurrentLimit", .kind = Kind::F64, .initial = 0.5, .limits = Limits{0, 4}, .writable = true},
        {.name = "CurrentLimit", .kind = Kind::F64, .initial = 1.0, .limits = Limits{0, 4}, .writable = true},
        {.name = "Position", .kind = Kind::F64, .initial = 0.0, .limits = Limits{-kMaxPosition, kMaxPosition},
         .scale = rescale_factor},
        {.name = "TargetPosition", .kind = Kind::F64, .initial = 0.0, .limits = Limits{-kMaxPosition, kMaxPosition},
         .writable = true, .scale = rescale_factor},
        {.name = "VelocityLimit", .kind = Kind::F64, .initial = 10000.0, .limits = Limits{-250000, 250000},
         .writable = true, .scale = rescale_factor},
        {.name = "Velocity", .kind = Kind::F64, .initial = 0.0, .scale = rescale_factor},
        {.name = "Acceleration", .kind = Kind::F64, .initial = 10000.0, .limits = Limits{320, 10000000},
         .writable = true, .scale = rescale_factor},
        {.name = "ControlMode", .kind = Kind::Enum, .initial = int64_t{CONTROL_MODE_STEP}, .enum_type = "ControlMode",
         .writable = true},
        {.name = "Engaged", .kind = Kind::I32, .initial = int64_t{0}, .limits = Limits{0, 1}, .writable = true},
        {.name = "IsMoving", .kind = Kind::I32, .initial = int64_t{0}},
        {.name = "RescaleFactor", .kind = Kind::F64, .initial = 1.0, .limits = Limits{1e-6, 1e6}, .writable = true},
        {.name = "MinFailsafeTime", .kind = Kind::U32, .initial = int64_t{500}},
        {.name = "MaxFailsafeTime", .kind = Kind::U32, .initial = int64_t{30000}},
    },
    {
        {"PositionChange", {"Position"}, {}},
        {"VelocityChange", {"Velocity"}, {}},
        {"Stopped", {}, {}},
    },
    250,
    tick,
    {"addPositionOffset"},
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

}  // namespace simulated_Stepper
