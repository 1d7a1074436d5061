// Simulated brushless DC motor: the velocity (a duty cycle) ramps toward the target at the set
// acceleration, the position counts the commutations it turns through, and the brake holds a
// stopped motor. Positions and the stall velocity are counted in commutations and shown times
// the rescale factor.
#include "../motor.h"
#include "kelvane22/BLDCMotor.h"

using namespace kvsim;

namespace simulated_BLDCMotor {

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

const SimulatedClass model{
    "BLDCMotor",
    {.channel_class = 30, .channel_class_enum = "CHANNEL_CLASS_BLDC_MOTOR", .channel_class_name = "BLDC Motor",
     .channel_name = "BLDC Motor", .device_class = 3, .device_class_name = "Motor", .device_id = 130,
     .device_id_enum = "DEVICE_ID_KV_BLDC1", .device_name = "BLDC Motor Controller", .device_sku = "KV-BLDC1",
     .device_version = 110, .serial_number = 480130},
    {
        {.name = "DataInterval", .kind = Kind::U32, .initial = int64_t{250}, .limits = Limits{100, 60000},
         .writable = true},
        {.name = "Acceleration", .kind = Kind::F64, .initial = 1.0, .limits = Limits{0.1, 100}, .writable = true},
        {.name = "TargetBrakingStrength", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0, 1}, .writable = true},
        {.name = "BrakingStrength", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0, 1}},
        {.name = "TargetVelocity", .kind = Kind::F64, .initial = 0.0, .limits = Limits{-1, 1}, .writable = true},
        {.name = "Velocity", .kind = Kind::F64, .initial = 0.0, .limits = Limits{-1, 1}},
        {.name = "Position", .kind = Kind::F64, .initial = 0.0, .limits = Limits{-1e15, 1e15},
         .scale = rescale_factor},
        {.name = "RescaleFactor", .kind = Kind::F64, .initial = 1.0, .limits = Limits{1e-6, 1e6}, .writable = true},
        {.name = "StallVelocity", .kind = Kind::F64, .initial = 400.0, .limits = Limits{0, 4000}, .writable = true,
         .scale = rescale_factor},
        {.name = "MinFailsafeTime", .kind = Kind::U32, .initial = int64_t{500}},
        {.name = "MaxFailsafeTime", .kind = Kind::U32, .initial = int64_t{30000}},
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

}  // namespace simulated_BLDCMotor
