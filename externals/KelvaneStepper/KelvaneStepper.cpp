/*
 * Sets up a stepper motor channel from constant tables of messages and events, which the entry
 * point registers together with the class description. Motion is requested through the target
 * position, velocity limit and acceleration rows, and takes effect only while the motor is
 * engaged. Progress can be read with getters or followed through the events. Positions, velocities
 * and accelerations share one unit, which the rescale factor sets.
 */
#include "channel_object.h"

#include <kelvane22/Stepper.h>

using namespace kelvane;

namespace {

const ChannelClass stepper{
    "KelvaneStepper",
    KelvaneStepper_create,
    KelvaneStepper_delete,
    ERROR_OUTLET,
    "Drive a stepper motor",
    "Sets the target position, velocity limit, acceleration and current limit of a stepper motor channel and reads back its position and velocity. While started, the channel's data events leave the left outlet.",
    {"Motors"},
};

// The rescale factor ties many of these rows together. At factor 1 a move of 3200 units is 3200 /
// 16 = 200 whole steps; at factor 0.0625 the same move is 3200 x 0.0625 = 200 units, so one unit
// is one step. The position, velocity and acceleration limits are in rescaled units too, so a
// limit read under one factor does not fit another. Currents are in amperes, whatever the factor.
// TargetPosition has both a PROPERTY and an ASYNC_SETTER row, and their wording should stay in
// step.
const MessageRow messages[] = {
    PROPERTY(KelvaneStepper, DataInterval, "interval", "the time between data events, in milliseconds"),
    PROPERTY(KelvaneStepper, HoldingCurrentLimit, "limit",
             "the current that holds the engaged motor in place while it stands still, in amperes"),
    LIMITS(KelvaneStepper, DataInterval, "the data interval, in milliseconds"),
    LIMIT_GETTER(KelvaneStepper, Max, Position, "the highest target position the device allows, in rescaled units"),
    LIMIT_GETTER(KelvaneStepper, Max, VelocityLimit, "the highest velocity limit the device allows, in rescaled units per second"),
    LIMIT_GETTER(KelvaneStepper, Max, Acceleration, "the highest acceleration the device allows, in rescaled units per second per second"),
    LIMIT_GETTER(KelvaneStepper, Max, CurrentLimit, "the highest current limit the device allows, in amperes"),
    LIMIT_GETTER(KelvaneStepper, Min, Position, "the lowest target position the device allows, in rescaled units"),
    LIMIT_GETTER(KelvaneStepper, Min, VelocityLimit, "the lowest velocity limit the device allows, in rescaled units per second"),
    LIMIT_GETTER(KelvaneStepper, Min, Acceleration, "the lowest acceleration the device allows, in rescaled units per second per second"),
    LIMIT_GETTER(KelvaneStepper, Min, CurrentLimit, "the lowest current limit the device allows, in amperes"),
    ENUM_PROPERTY(KelvaneStepper, ControlMode, "ControlMode", "mode",
                  "the control mode: step toward the target position, or run at the velocity limit"),
    GETTER(KelvaneStepper, Position, "the position of the motor now, in rescaled units"),
    PROPERTY(KelvaneStepper, TargetPosition, "position", "the position the engaged motor moves to, in rescaled units"),
    ASYNC_SETTER(KelvaneStepper, TargetPosition, "position", "the position the engaged motor moves to"),
    PROPERTY(KelvaneStepper, VelocityLimit, "limit",
             "the fastest the motor turns, in rescaled units per second; in run mode its sign sets the direction"),
    GETTER(KelvaneStepper, Velocity, "the velocity of the motor now, in rescaled units per second"),
    PROPERTY(KelvaneStepper, Acceleration, "acceleration",
             "the rate at which the motor speeds up and slows down, in rescaled units per second per second"),
    PROPERTY(KelvaneStepper, CurrentLimit, "limit", "the most current the motor draws while it moves, in amperes"),
    GETTER(KelvaneStepper, IsMoving, "whether the motor is moving (1) or standing still (0)"),
    SWITCH_PROPERTY(KelvaneStepper, Engaged, "on", "whether the motor is powered and able to move (1) or not (0)"),
    PROPERTY(KelvaneStepper, RescaleFactor, "factor",
             "the factor that positions, velocities and accelerations are multiplied by, to give them in units "
             "of your choice (at factor 1 the unit is a sixteenth of a step)"),
    UNREAD_LIMITS_MAX_FIRST(KelvaneStepper, FailsafeTime, "the failsafe time, in milliseconds: how long the device waits to hear from the computer before it falls back to a safe state"),
    ACTION_WITH_ARGS(KelvaneStepper, addPositionOffset,
                     "Adds the offset to the position and the target position alike, so that the motor does not move.",
                     FloatArg<"offset">),
};

// The name given to also_reported_by has to match the getter message for the same quantity, so
// renaming Position or Velocity above means changing it here as well. Stopped carries no value and
// therefore names no getter.
const EventRow events[] = {
    EVENT(KelvaneStepper, PositionChange, "Sent when the motor has moved, with its new position in rescaled units.")
        .also_reported_by("getPosition"),
    EVENT(KelvaneStepper, VelocityChange, "Sent when the velocity changes, with the new velocity in rescaled units.")
        .also_reported_by("getVelocity"),
    EVENT(KelvaneStepper, Stopped, "Sent, without a value, when the motor comes to a stop."),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(stepper, messages, events);
}
