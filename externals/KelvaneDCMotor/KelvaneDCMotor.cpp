/*
 * Registers a DC motor controller: a class record, the messages that set and read it, and the
 * events that report its motion. Control goes from a target through the acceleration to the
 * present velocity, with the current limit holding back what the motor may draw. Getters and
 * events then show the outcome, which need not equal the target yet.
 */
#include "channel_object.h"

#include <kelvane22/DCMotor.h>

using namespace kelvane;

namespace {

const ChannelClass dc_motor{
    "KelvaneDCMotor",
    KelvaneDCMotor_create,
    KelvaneDCMotor_delete,
    ERROR_OUTLET,
    "Drive a DC motor",
    "Sets the target velocity, acceleration and braking of a DC motor channel and reads back its velocity and limits. While started, the channel's data events leave the left outlet.",
    {"Motors"},
};

// The acceleration is a change of duty cycle per second: at 0.5, going from full reverse (-1) to
// full forward (1) takes 2 / 0.5 = 4 seconds. The Velocity and BrakingStrength limits apply to the
// targets, though the getters of the same names read the present values. Back-EMF sensing has to
// be switched on before the BackEMF getter has a measurement to give.
const MessageRow messages[] = {
    PROPERTY_WITH_LIMITS(KelvaneDCMotor, DataInterval, "interval", "the time between data events, in milliseconds"),
    PROPERTY(KelvaneDCMotor, CurrentLimit, "limit", "the most current the controller lets the motor draw, in amperes"),
    LIMITS_MAX_FIRST(KelvaneDCMotor, CurrentLimit, "the current limit, in amperes"),
    PROPERTY(KelvaneDCMotor, CurrentRegulatorGain, "gain",
             "the gain of the regulator that keeps the motor's current within the limit"),
    LIMITS_MAX_FIRST(KelvaneDCMotor, CurrentRegulatorGain, "the gain of the current regulator"),
    PROPERTY(KelvaneDCMotor, TargetVelocity, "velocity",
             "the velocity the motor is driven toward, a duty cycle from -1 (full reverse) to 1 (full forward)"),
    ASYNC_SETTER(KelvaneDCMotor, TargetVelocity, "velocity", "the velocity the motor is driven toward"),
    LIMITS_MAX_FIRST(KelvaneDCMotor, Velocity, "the target velocity"),
    LIMITS_MAX_FIRST(KelvaneDCMotor, Acceleration, "the acceleration, in duty cycle per second"),
    PROPERTY(KelvaneDCMotor, Acceleration, "acceleration",
             "the rate at which the velocity changes toward its target, in duty cycle per second"),
    PROPERTY(KelvaneDCMotor, TargetBrakingStrength, "strength",
             "the braking strength applied while the target velocity is 0, from 0 (none) to 1 (full)"),
    LIMITS_MAX_FIRST(KelvaneDCMotor, BrakingStrength, "the target braking strength"),
    SWITCH_PROPERTY(KelvaneDCMotor, BackEMFSensingState, "on",
             "whether the controller measures the back-EMF the turning motor generates (1) or not (0)"),
    GETTER(KelvaneDCMotor, BackEMF, "the back-EMF of the turning motor, in volts, measured while back-EMF sensing is on"),
    ENUM_PROPERTY(KelvaneDCMotor, FanMode, "FanMode", "mode", "the mode of the controller's cooling fan"),
    GETTER(KelvaneDCMotor, Velocity, "the velocity of the motor now, a duty cycle from -1 to 1"),
    GETTER(KelvaneDCMotor, BrakingStrength, "the braking strength applied now, from 0 to 1"),
    UNREAD_LIMITS_MAX_FIRST(KelvaneDCMotor, FailsafeTime, "the failsafe time, in milliseconds: how long the device waits to hear from the computer before it falls back to a safe state"),
};

// VelocityUpdate keeps the pace of the data interval, while the braking and back-EMF events depend
// on a change. BackEMFChange also depends on BackEMFSensingState: while sensing is off, no such
// events are to be expected.
const EventRow events[] = {
    EVENT(KelvaneDCMotor, BrakingStrengthChange, "Sent when the braking strength changes, with the new strength.")
        .also_reported_by("getBrakingStrength"),
    EVENT(KelvaneDCMotor, VelocityUpdate, "Sent at each data interval with the velocity of the motor, from -1 to 1.")
        .also_reported_by("getVelocity"),
    EVENT(KelvaneDCMotor, BackEMFChange, "Sent when the back-EMF changes while it is sensed, with the new back-EMF in volts.")
        .also_reported_by("getBackEMF"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(dc_motor, messages, events);
}
