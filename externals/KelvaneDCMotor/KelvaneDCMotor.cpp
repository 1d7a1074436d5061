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

const MessageRow messages[] = {
    PROPERTY_WITH_LIMITS(KelvaneDCMotor, DataInterval),
    PROPERTY(KelvaneDCMotor, CurrentLimit),
    LIMITS_MAX_FIRST(KelvaneDCMotor, CurrentLimit),
    PROPERTY(KelvaneDCMotor, CurrentRegulatorGain),
    LIMITS_MAX_FIRST(KelvaneDCMotor, CurrentRegulatorGain),
    PROPERTY(KelvaneDCMotor, TargetVelocity),
    ASYNC_SETTER(KelvaneDCMotor, TargetVelocity),
    LIMITS_MAX_FIRST(KelvaneDCMotor, Velocity),
    LIMITS_MAX_FIRST(KelvaneDCMotor, Acceleration),
    PROPERTY(KelvaneDCMotor, Acceleration),
    PROPERTY(KelvaneDCMotor, TargetBrakingStrength),
    LIMITS_MAX_FIRST(KelvaneDCMotor, BrakingStrength),
    PROPERTY(KelvaneDCMotor, BackEMFSensingState),
    GETTER(KelvaneDCMotor, BackEMF),
    ENUM_PROPERTY(KelvaneDCMotor, FanMode, "FanMode"),
    GETTER(KelvaneDCMotor, Velocity),
    GETTER(KelvaneDCMotor, BrakingStrength),
    LIMITS_MAX_FIRST(KelvaneDCMotor, FailsafeTime),
};

const EventRow events[] = {
    EVENT(KelvaneDCMotor, BrakingStrengthChange),
    EVENT(KelvaneDCMotor, VelocityUpdate),
    EVENT(KelvaneDCMotor, BackEMFChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(dc_motor, messages, events);
}
