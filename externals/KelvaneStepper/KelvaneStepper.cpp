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
    INTEGER_GETTER(KelvaneStepper, DataInterval),
    INTEGER_SETTER(KelvaneStepper, DataInterval),
    FLOAT_GETTER(KelvaneStepper, HoldingCurrentLimit),
    FLOAT_SETTER(KelvaneStepper, HoldingCurrentLimit),
    INTEGER_GETTER(KelvaneStepper, MinDataInterval),
    INTEGER_GETTER(KelvaneStepper, MaxDataInterval),
    FLOAT_GETTER(KelvaneStepper, MaxPosition),
    FLOAT_GETTER(KelvaneStepper, MaxVelocityLimit),
    FLOAT_GETTER(KelvaneStepper, MaxAcceleration),
    FLOAT_GETTER(KelvaneStepper, MaxCurrentLimit),
    FLOAT_GETTER(KelvaneStepper, MinPosition),
    FLOAT_GETTER(KelvaneStepper, MinVelocityLimit),
    FLOAT_GETTER(KelvaneStepper, MinAcceleration),
    FLOAT_GETTER(KelvaneStepper, MinCurrentLimit),
    ENUM_GETTER(KelvaneStepper, ControlMode, "ControlMode"),
    ENUM_SETTER(KelvaneStepper, ControlMode),
    FLOAT_GETTER(KelvaneStepper, Position),
    FLOAT_GETTER(KelvaneStepper, TargetPosition),
    FLOAT_SETTER(KelvaneStepper, TargetPosition),
    ASYNC_FLOAT_SETTER(KelvaneStepper, TargetPosition),
    FLOAT_GETTER(KelvaneStepper, VelocityLimit),
    FLOAT_SETTER(KelvaneStepper, VelocityLimit),
    FLOAT_GETTER(KelvaneStepper, Velocity),
    FLOAT_GETTER(KelvaneStepper, Acceleration),
    FLOAT_SETTER(KelvaneStepper, Acceleration),
    FLOAT_GETTER(KelvaneStepper, CurrentLimit),
    FLOAT_SETTER(KelvaneStepper, CurrentLimit),
    INTEGER_GETTER(KelvaneStepper, IsMoving),
    INTEGER_GETTER(KelvaneStepper, Engaged),
    INTEGER_SETTER(KelvaneStepper, Engaged),
    FLOAT_GETTER(KelvaneStepper, RescaleFactor),
    FLOAT_SETTER(KelvaneStepper, RescaleFactor),
    INTEGER_GETTER(KelvaneStepper, MaxFailsafeTime),
    INTEGER_GETTER(KelvaneStepper, MinFailsafeTime),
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
