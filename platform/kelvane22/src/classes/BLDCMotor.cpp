// Simulated brushless DC motor: the velocity (a duty cycle) ramps toward the target at the set
// acceleration, the position counts the commutations it turns through, and the brake holds a
// stopped motor. Positions and the stall velocity are counted in commutations and shown times
// the rescale factor.
#include "../motor.h"
#include "kelvane22/BLDCMotor.h"

using namespace kvsim;

namespace {

constexpr double kCommutationsPerSecond = 4000.0;  // at full duty cycle, unloaded

void tick(Channel &channel, Live &live)
{
    double seconds = interval_seconds(channel);
    double velocity = drive(channel, live, seconds);
    if (velocity != 0) {
        double position = number(channel, "Position") + velocity * kCommutationsPerSecond * seconds;
        channel.values["Position"] = position;
        report<DoubleEvent>(live, channel, "PositionChange", position * rescale_factor(channel));
    }
}

const ClassModel model{
    "BLDCMotor",
    {30, "CHANNEL_CLASS_BLDC_MOTOR", "BLDC Motor", "BLDC Motor", 3, "Motor", 130, "DEVICE_ID_KV_BLDC1", "BLDC Motor Controller", "KV-BLDC1", 110, 480130},
    {
        {"DataInterval", Kind::U32, int64_t{250}, nullptr, Limits{100, 60000}, true},
        {"Acceleration", Kind::F64, 1.0, nullptr, Limits{0.1, 100}, true},
        {"TargetBrakingStrength", Kind::F64, 0.0, nullptr, Limits{0, 1}, true},
        {"BrakingStrength", Kind::F64, 0.0, nullptr, Limits{0, 1}},
        {"TargetVelocity", Kind::F64, 0.0, nullptr, Limits{-1, 1}, true},
        {"Velocity", Kind::F64, 0.0, nullptr, Limits{-1, 1}},
        {"Position", Kind::F64, 0.0, nullptr, Limits{-1e15, 1e15}, false, true, nullptr, nullptr, rescale_factor},
        {"RescaleFactor", Kind::F64, 1.0, nullptr, Limits{1e-6, 1e6}, true},
        {"StallVelocity", Kind::F64, 400.0, nullptr, Limits{0, 4000}, true, true, nullptr, nullptr, rescale_factor},
        {"MinFailsafeTime", Kind::U32, int64_t{500}},
        {"MaxFailsafeTime", Kind::U32, int64_t{30000}},
    },
    {
        {"BrakingStrengthChange", {"BrakingStrength"}, {}},
        {"PositionChange", {"Position"}, {}},
        {"VelocityUpdate", {"Velocity"}, {}},
    },
    250,
    tick,
};

}  // namespace

KV_CREATE_DELETE(BLDCMotor, model)
KV_GET(BLDCMotor, DataInterval)
KV_SET(BLDCMotor, DataInterval)
KV_GET(BLDCMotor, MinDataInterval)
KV_GET(BLDCMotor, MaxDataInterval)
KV_GET(BLDCMotor, Acceleration)
KV_SET(BLDCMotor, Acceleration)
KV_GET(BLDCMotor, TargetBrakingStrength)
KV_SET(BLDCMotor, TargetBrakingStrength)
KV_GET(BLDCMotor, MaxAcceleration)
KV_GET(BLDCMotor, MaxBrakingStrength)
KV_GET(BLDCMotor, MaxVelocity)
KV_GET(BLDCMotor, MaxPosition)
KV_GET(BLDCMotor, MinVelocity)
KV_GET(BLDCMotor, MinAcceleration)
KV_GET(BLDCMotor, MinBrakingStrength)
KV_GET(BLDCMotor, MinPosition)
KV_GET(BLDCMotor, Position)
KV_GET(BLDCMotor, RescaleFactor)
KV_SET(BLDCMotor, RescaleFactor)
KV_GET(BLDCMotor, TargetVelocity)
KV_SET(BLDCMotor, TargetVelocity)
KV_SET_ASYNC(BLDCMotor, TargetVelocity)
KV_GET(BLDCMotor, Velocity)
KV_GET(BLDCMotor, BrakingStrength)
KV_GET(BLDCMotor, StallVelocity)
KV_SET(BLDCMotor, StallVelocity)
KV_GET(BLDCMotor, MinStallVelocity)
KV_GET(BLDCMotor, MaxStallVelocity)
KV_GET(BLDCMotor, MaxFailsafeTime)
KV_GET(BLDCMotor, MinFailsafeTime)
KV_EVENT(BLDCMotor, BrakingStrengthChange)
KV_EVENT(BLDCMotor, PositionChange)
KV_EVENT(BLDCMotor, VelocityUpdate)
