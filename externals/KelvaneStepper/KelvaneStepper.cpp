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

const MessageRow messages[] = {
    PROPERTY(KelvaneStepper, DataInterval),
    PROPERTY(KelvaneStepper, HoldingCurrentLimit),
    LIMITS(KelvaneStepper, DataInterval),
    GETTER(KelvaneStepper, MaxPosition),
    GETTER(KelvaneStepper, MaxVelocityLimit),
    GETTER(KelvaneStepper, MaxAcceleration),
    GETTER(KelvaneStepper, MaxCurrentLimit),
    GETTER(KelvaneStepper, MinPosition),
    GETTER(KelvaneStepper, MinVelocityLimit),
    GETTER(KelvaneStepper, MinAcceleration),
    GETTER(KelvaneStepper, MinCurrentLimit),
    ENUM_PROPERTY(KelvaneStepper, ControlMode, "ControlMode"),
    GETTER(KelvaneStepper, Position),
    PROPERTY(KelvaneStepper, TargetPosition),
    ASYNC_SETTER(KelvaneStepper, TargetPosition),
    PROPERTY(KelvaneStepper, VelocityLimit),
    GETTER(KelvaneStepper, Velocity),
    PROPERTY(KelvaneStepper, Acceleration),
    PROPERTY(KelvaneStepper, CurrentLimit),
    GETTER(KelvaneStepper, IsMoving),
    PROPERTY(KelvaneStepper, Engaged),
    PROPERTY(KelvaneStepper, RescaleFactor),
    LIMITS_MAX_FIRST(KelvaneStepper, FailsafeTime),
    ACTION_WITH_ARGS(KelvaneStepper, addPositionOffset, FloatArg),
};

const EventRow events[] = {
    EVENT(KelvaneStepper, PositionChange),
    EVENT(KelvaneStepper, VelocityChange),
    EVENT(KelvaneStepper, Stopped),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(stepper, messages, events);
}
