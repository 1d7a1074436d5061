/*
 * Defines the brushless motor external as a class record, a message table and an event table, all
 * handed to register_channel_class by the entry point. Messages set targets and limits of the
 * motion, while getters and events give the state the motor has actually reached. Positions in
 * both tables are in rescaled units.
 */
#include "channel_object.h"

#include <kelvane22/BLDCMotor.h>

using namespace kelvane;

namespace {

// These tables have static storage, so their addresses stay valid for as long as the external is
// loaded.
const ChannelClass bldc_motor{
    "KelvaneBLDCMotor",
    KelvaneBLDCMotor_create,
    KelvaneBLDCMotor_delete,
    ERROR_OUTLET,
    "Drive a brushless DC motor",
    "Sets the target velocity, acceleration and braking strength of a brushless DC motor channel and reads back its velocity and position. While started, the channel's data events leave the left outlet.",
    {"Motors"},
};

const MessageRow messages[] = {
    PROPERTY_WITH_LIMITS(KelvaneBLDCMotor, DataInterval, "interval", "the time between data events, in milliseconds"),
    PROPERTY(KelvaneBLDCMotor, Acceleration, "acceleration",
             "the rate at which the velocity changes toward its target, in duty cycle per second"),
    PROPERTY(KelvaneBLDCMotor, TargetBrakingStrength, "strength",
             "the braking strength applied while the target velocity is 0, from 0 (none) to 1 (full)"),
    LIMIT_GETTER(KelvaneBLDCMotor, Max, Acceleration, "the highest acceleration the device allows, in duty cycle per second"),
    LIMIT_GETTER(KelvaneBLDCMotor, Max, BrakingStrength, "the highest target braking strength the device allows"),
    LIMIT_GETTER(KelvaneBLDCMotor, Max, Velocity, "the highest target velocity the device allows"),
    LIMIT_GETTER(KelvaneBLDCMotor, Max, Position, "the highest position the device counts to, in rescaled units"),
    LIMIT_GETTER(KelvaneBLDCMotor, Min, Velocity, "the lowest target velocity the device allows"),
    LIMIT_GETTER(KelvaneBLDCMotor, Min, Acceleration, "the lowest acceleration the device allows, in duty cycle per second"),
    LIMIT_GETTER(KelvaneBLDCMotor, Min, BrakingStrength, "the lowest target braking strength the device allows"),
    LIMIT_GETTER(KelvaneBLDCMotor, Min, Position, "the lowest position the device counts to, in rescaled units"),
    GETTER(KelvaneBLDCMotor, Position,
           "the position of the motor: the commutations it has turned through, times the rescale factor"),
    PROPERTY(KelvaneBLDCMotor, RescaleFactor, "factor",
             "the factor that positions and the stall velocity are multiplied by, to give them in units of your choice"),
    PROPERTY(KelvaneBLDCMotor, TargetVelocity, "velocity",
             "the velocity the motor is driven toward, a duty cycle from -1 (full reverse) to 1 (full forward)"),
    ASYNC_SETTER(KelvaneBLDCMotor, TargetVelocity, "velocity", "the velocity the motor is driven toward"),
    GETTER(KelvaneBLDCMotor, Velocity, "the velocity of the motor now, a duty cycle from -1 to 1"),
    GETTER(KelvaneBLDCMotor, BrakingStrength, "the braking strength applied now, from 0 to 1"),
    PROPERTY_WITH_LIMITS(KelvaneBLDCMotor, StallVelocity, "velocity",
                         "the stall velocity, in rescaled units per second: a driven motor turning slower counts as stalled"),
    UNREAD_LIMITS_MAX_FIRST(KelvaneBLDCMotor, FailsafeTime, "the failsafe time, in milliseconds: how long the device waits to hear from the computer before it falls back to a safe state"),
};

// VelocityUpdate comes at each data interval even if the velocity is steady, while the other two
// wait for a change. Each event names the getter that reports the same quantity, and that string
// has to follow any renaming of the getter's row.
const EventRow events[] = {
    EVENT(KelvaneBLDCMotor, BrakingStrengthChange, "Sent when the braking strength changes, with the new strength.")
        .also_reported_by("getBrakingStrength"),
    EVENT(KelvaneBLDCMotor, PositionChange, "Sent when the motor has turned, with its new position in rescaled units.")
        .also_reported_by("getPosition"),
    EVENT(KelvaneBLDCMotor, VelocityUpdate, "Sent at each data interval with the velocity of the motor, from -1 to 1.")
        .also_reported_by("getVelocity"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(bldc_motor, messages, events);
}
