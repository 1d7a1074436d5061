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
    INTEGER_GETTER(KelvaneBLDCMotor, DataInterval),
    INTEGER_SETTER(KelvaneBLDCMotor, DataInterval),
    INTEGER_GETTER(KelvaneBLDCMotor, MinDataInterval),
    INTEGER_GETTER(KelvaneBLDCMotor, MaxDataInterval),
    FLOAT_GETTER(KelvaneBLDCMotor, Acceleration),
    FLOAT_SETTER(KelvaneBLDCMotor, Acceleration),
    FLOAT_GETTER(KelvaneBLDCMotor, TargetBrakingStrength),
    FLOAT_SETTER(KelvaneBLDCMotor, TargetBrakingStrength),
    FLOAT_GETTER(KelvaneBLDCMotor, MaxAcceleration),
    FLOAT_GETTER(KelvaneBLDCMotor, MaxBrakingStrength),
    FLOAT_GETTER(KelvaneBLDCMotor, MaxVelocity),
    FLOAT_GETTER(KelvaneBLDCMotor, MaxPosition),
    FLOAT_GETTER(KelvaneBLDCMotor, MinVelocity),
    FLOAT_GETTER(KelvaneBLDCMotor, MinAcceleration),
    FLOAT_GETTER(KelvaneBLDCMotor, MinBrakingStrength),
    FLOAT_GETTER(KelvaneBLDCMotor, MinPosition),
    FLOAT_GETTER(KelvaneBLDCMotor, Position),
    FLOAT_GETTER(KelvaneBLDCMotor, RescaleFactor),
    FLOAT_SETTER(KelvaneBLDCMotor, RescaleFactor),
    FLOAT_GETTER(KelvaneBLDCMotor, TargetVelocity),
    FLOAT_SETTER(KelvaneBLDCMotor, TargetVelocity),
    ASYNC_FLOAT_SETTER(KelvaneBLDCMotor, TargetVelocity),
    FLOAT_GETTER(KelvaneBLDCMotor, Velocity),
    FLOAT_GETTER(KelvaneBLDCMotor, BrakingStrength),
    FLOAT_GETTER(KelvaneBLDCMotor, StallVelocity),
    FLOAT_SETTER(KelvaneBLDCMotor, StallVelocity),
    FLOAT_GETTER(KelvaneBLDCMotor, MinStallVelocity),
    FLOAT_GETTER(KelvaneBLDCMotor, MaxStallVelocity),
    INTEGER_GETTER(KelvaneBLDCMotor, MaxFailsafeTime),
    INTEGER_GETTER(KelvaneBLDCMotor, MinFailsafeTime),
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
