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
    INTEGER_GETTER(KelvaneDCMotor, DataInterval),
    INTEGER_SETTER(KelvaneDCMotor, DataInterval),
    INTEGER_GETTER(KelvaneDCMotor, MinDataInterval),
    INTEGER_GETTER(KelvaneDCMotor, MaxDataInterval),
    FLOAT_GETTER(KelvaneDCMotor, CurrentLimit),
    FLOAT_SETTER(KelvaneDCMotor, CurrentLimit),
    FLOAT_GETTER(KelvaneDCMotor, MaxCurrentLimit),
    FLOAT_GETTER(KelvaneDCMotor, MinCurrentLimit),
    FLOAT_GETTER(KelvaneDCMotor, CurrentRegulatorGain),
    FLOAT_SETTER(KelvaneDCMotor, CurrentRegulatorGain),
    FLOAT_GETTER(KelvaneDCMotor, MaxCurrentRegulatorGain),
    FLOAT_GETTER(KelvaneDCMotor, MinCurrentRegulatorGain),
    FLOAT_GETTER(KelvaneDCMotor, TargetVelocity),
    FLOAT_SETTER(KelvaneDCMotor, TargetVelocity),
    ASYNC_FLOAT_SETTER(KelvaneDCMotor, TargetVelocity),
    FLOAT_GETTER(KelvaneDCMotor, MaxVelocity),
    FLOAT_GETTER(KelvaneDCMotor, MinVelocity),
    FLOAT_GETTER(KelvaneDCMotor, MaxAcceleration),
    FLOAT_GETTER(KelvaneDCMotor, MinAcceleration),
    FLOAT_GETTER(KelvaneDCMotor, Acceleration),
    FLOAT_SETTER(KelvaneDCMotor, Acceleration),
    FLOAT_GETTER(KelvaneDCMotor, TargetBrakingStrength),
    FLOAT_SETTER(KelvaneDCMotor, TargetBrakingStrength),
    FLOAT_GETTER(KelvaneDCMotor, MaxBrakingStrength),
    FLOAT_GETTER(KelvaneDCMotor, MinBrakingStrength),
    INTEGER_GETTER(KelvaneDCMotor, BackEMFSensingState),
    INTEGER_SETTER(KelvaneDCMotor, BackEMFSensingState),
    FLOAT_GETTER(KelvaneDCMotor, BackEMF),
    ENUM_GETTER(KelvaneDCMotor, FanMode, "FanMode"),
    ENUM_SETTER(KelvaneDCMotor, FanMode),
    FLOAT_GETTER(KelvaneDCMotor, Velocity),
    FLOAT_GETTER(KelvaneDCMotor, BrakingStrength),
    INTEGER_GETTER(KelvaneDCMotor, MaxFailsafeTime),
    INTEGER_GETTER(KelvaneDCMotor, MinFailsafeTime),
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
