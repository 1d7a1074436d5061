#include "channel_object.h"

#include <kelvane22/BLDCMotor.h>

using namespace kelvane;

namespace {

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
    PROPERTY_WITH_LIMITS(KelvaneBLDCMotor, DataInterval),
    PROPERTY(KelvaneBLDCMotor, Acceleration),
    PROPERTY(KelvaneBLDCMotor, TargetBrakingStrength),
    GETTER(KelvaneBLDCMotor, MaxAcceleration),
    GETTER(KelvaneBLDCMotor, MaxBrakingStrength),
    GETTER(KelvaneBLDCMotor, MaxVelocity),
    GETTER(KelvaneBLDCMotor, MaxPosition),
    GETTER(KelvaneBLDCMotor, MinVelocity),
    GETTER(KelvaneBLDCMotor, MinAcceleration),
    GETTER(KelvaneBLDCMotor, MinBrakingStrength),
    GETTER(KelvaneBLDCMotor, MinPosition),
    GETTER(KelvaneBLDCMotor, Position),
    PROPERTY(KelvaneBLDCMotor, RescaleFactor),
    PROPERTY(KelvaneBLDCMotor, TargetVelocity),
    ASYNC_SETTER(KelvaneBLDCMotor, TargetVelocity),
    GETTER(KelvaneBLDCMotor, Velocity),
    GETTER(KelvaneBLDCMotor, BrakingStrength),
    PROPERTY_WITH_LIMITS(KelvaneBLDCMotor, StallVelocity),
    LIMITS_MAX_FIRST(KelvaneBLDCMotor, FailsafeTime),
};

const EventRow events[] = {
    EVENT(KelvaneBLDCMotor, BrakingStrengthChange),
    EVENT(KelvaneBLDCMotor, PositionChange),
    EVENT(KelvaneBLDCMotor, VelocityUpdate),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(bldc_motor, messages, events);
}
