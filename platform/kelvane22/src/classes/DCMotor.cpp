// Simulated DC motor: the velocity ramps toward the target at the set acceleration, the brake
// holds a stopped motor, and back-EMF follows the velocity while sensing is on.
#include "../motor.h"
#include "kelvane22/DCMotor.h"

using namespace kvsim;

namespace simulated_DCMotor {

namespace {

constexpr double kBackEMFPerVelocity = 9.6;  // volts at full duty cycle on a 12 V supply

void tick(Channel &channel, Live &live)
{
    double velocity = drive(channel, live, interval_seconds(channel));
    if (from_value<int32_t>(channel.values["BackEMFSensingState"])) {
        double back_emf = rounded(velocity * kBackEMFPerVelocity, 1000.0);
        if (back_emf != number(channel, "BackEMF")) {
            channel.values["BackEMF"] = back_emf;
            report<DoubleEvent>(live, channel, "BackEMFChange", back_emf);
        }
    }
}

// The motor measures back-EMF only while sensing is on; otherwise there is no reading to give.
int32_t back_emf_unmeasured(const Channel &channel)
{
    auto sensing = channel.values.find("BackEMFSensingState");
    return sensing != channel.values.end() && from_value<int32_t>(sensing->second) ? 0 : KELVANE_EPERM;
}

const SimulatedClass model{
    "DCMotor",
    {.channel_class = 4, .channel_class_enum = "CHANNEL_CLASS_DC_MOTOR", .channel_class_name = "DC Motor",
     .channel_name = "DC Motor", .device_class = 3, .device_class_name = "Motor", .device_id = 104,
     .device_id_enum = "DEVICE_ID_KV_DCM1", .device_name = "DC Motor Controller", .device_sku = "KV-DCM1",
     .device_version = 100, .serial_number = 480104},
    {
        {.name = "DataInterval", .kind = Kind::U32, .initial = int64_t{250}, .limits = Limits{100, 60000},
         .writable = true},
        {.name = "CurrentLimit", .kind = Kind::F64, .initial = 2.0, .limits = Limits{1, 25}, .writable = true},
        {.name = "CurrentRegulatorGain", .kind = Kind::F64, .initial = 1.0, .limits = Limits{1, 4}, .writable = true},
        {.name = "TargetVelocity", .kind = Kind::F64, .initial = 0.0, .limits = Limits{-1, 1}, .writable = true},
        {.name = "Velocity", .kind = Kind::F64, .initial = 0.0, .limits = Limits{-1, 1}},
        {.name = "Acceleration", .kind = Kind::F64, .initial = 1.0, .limits = Limits{0.1, 100}, .writable = true},
        {.name = "TargetBrakingStrength", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0, 1}, .writable = true},
        {.name = "BrakingStrength", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0, 1}},
        {.name = "BackEMFSensingState", .kind = Kind::I32, .initial = int64_t{1}, .limits = Limits{0, 1},
         .writable = true},
        {.name = "BackEMF", .kind = Kind::F64, .initial = 0.0, .refuse_read = back_emf_unmeasured},
        {.name = "FanMode", .kind = Kind::Enum, .initial = int64_t{3}, .enum_type = "FanMode", .writable = true},
        {.name = "MinFailsafeTime", .kind = Kind::U32, .initial = int64_t{500}},
        {.name = "MaxFailsafeTime", .kind = Kind::U32, .initial = int64_t{30000}},
    },
    {
        {"BrakingStrengthChange", {"BrakingStrength"}, {}},
        {"VelocityUpdate", {"Velocity"}, {}},
        {"BackEMFChange", {"BackEMF"}, {}},
    },
    250,
    tick,
};

}  // namespace

KV_CREATE_DELETE(DCMotor, model)
KV_GET(DCMotor, DataInterval)
KV_SET(DCMotor, DataInterval)
KV_GET(DCMotor, MinDataInterval)
KV_GET(DCMotor, MaxDataInterval)
KV_GET(DCMotor, CurrentLimit)
KV_SET(DCMotor, CurrentLimit)
KV_GET(DCMotor, MaxCurrentLimit)
KV_GET(DCMotor, MinCurrentLimit)
KV_GET(DCMotor, CurrentRegulatorGain)
KV_SET(DCMotor, CurrentRegulatorGain)
KV_GET(DCMotor, MaxCurrentRegulatorGain)
KV_GET(DCMotor, MinCurrentRegulatorGain)
KV_GET(DCMotor, TargetVelocity)
KV_SET(DCMotor, TargetVelocity)
KV_SET_ASYNC(DCMotor, TargetVelocity)
KV_GET(DCMotor, MaxVelocity)
KV_GET(DCMotor, MinVelocity)
KV_GET(DCMotor, MaxAcceleration)
KV_GET(DCMotor, MinAcceleration)
KV_GET(DCMotor, Acceleration)
KV_SET(DCMotor, Acceleration)
KV_GET(DCMotor, TargetBrakingStrength)
KV_SET(DCMotor, TargetBrakingStrength)
KV_GET(DCMotor, MaxBrakingStrength)
KV_GET(DCMotor, MinBrakingStrength)
KV_GET(DCMotor, BackEMFSensingState)
KV_SET(DCMotor, BackEMFSensingState)
KV_GET(DCMotor, FanMode)
KV_SET(DCMotor, FanMode)
KV_GET(DCMotor, Velocity)
KV_GET(DCMotor, BrakingStrength)
KV_GET(DCMotor, MaxFailsafeTime)
KV_GET(DCMotor, MinFailsafeTime)
KV_EVENT(DCMotor, BrakingStrengthChange)
KV_EVENT(DCMotor, VelocityUpdate)
KV_GET(DCMotor, BackEMF)
KV_EVENT(DCMotor, BackEMFChange)

}  // namespace simulated_DCMotor
