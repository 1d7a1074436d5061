// Simulated DC motor: the velocity ramps toward the target at the set acceleration, the brake
// holds a stopped motor, and back-EMF follows the velocity while sensing is on.
#include "../sim.h"
#include "kelvane22/DCMotor.h"

#include <algorithm>
#include <cmath>

using namespace kvsim;

namespace {

constexpr double kBackEMFPerVelocity = 9.6;  // volts at full duty cycle on a 12 V supply
constexpr double kVelocitySteps = 10000.0;    // the controller's duty-cycle resolution

double number(Channel &channel, const char *name) { return from_value<double>(channel.values[name]); }

void report(Live &live, Channel &channel, const char *event, double value)
{
    using Handler = void (*)(KelvaneHandle, void *, double);
    live.calls.push_back([&channel, event, value] { call_event<Handler>(channel, event, value); });
}

void tick(Channel &channel, Live &live)
{
    double seconds = from_value<uint32_t>(channel.values["DataInterval"]) / 1000.0;
    double target = number(channel, "TargetVelocity");
    double velocity = number(channel, "Velocity");
    double step = number(channel, "Acceleration") * seconds;
    velocity = target > velocity ? std::min(target, velocity + step) : std::max(target, velocity - step);
    velocity = std::round(velocity * kVelocitySteps) / kVelocitySteps;
    channel.values["Velocity"] = velocity;
    report(live, channel, "VelocityUpdate", velocity);

    double braking = target == 0 && velocity == 0 ? number(channel, "TargetBrakingStrength") : 0.0;
    if (braking != number(channel, "BrakingStrength")) {
        channel.values["BrakingStrength"] = braking;
        report(live, channel, "BrakingStrengthChange", braking);
    }

    if (from_value<int32_t>(channel.values["BackEMFSensingState"])) {
        double back_emf = std::round(velocity * kBackEMFPerVelocity * 1000.0) / 1000.0;
        if (back_emf != number(channel, "BackEMF")) {
            channel.values["BackEMF"] = back_emf;
            report(live, channel, "BackEMFChange", back_emf);
        }
    }
}

const ClassModel model{
    "DCMotor",
    {4, "DC Motor", "DC Motor", 3, "Motor", 104, "DC Motor Controller", "KV-DCM1", 100, 480104},
    {
        {"DataInterval", Kind::U32, int64_t{250}, nullptr, Limits{100, 60000}, true},
        {"CurrentLimit", Kind::F64, 2.0, nullptr, Limits{1, 25}, true},
        {"CurrentRegulatorGain", Kind::F64, 1.0, nullptr, Limits{1, 4}, true},
        {"TargetVelocity", Kind::F64, 0.0, nullptr, Limits{-1, 1}, true},
        {"Velocity", Kind::F64, 0.0, nullptr, Limits{-1, 1}},
        {"Acceleration", Kind::F64, 1.0, nullptr, Limits{0.1, 100}, true},
        {"TargetBrakingStrength", Kind::F64, 0.0, nullptr, Limits{0, 1}, true},
        {"BrakingStrength", Kind::F64, 0.0, nullptr, Limits{0, 1}},
        {"BackEMFSensingState", Kind::I32, int64_t{1}, nullptr, Limits{0, 1}, true},
        {"BackEMF", Kind::F64, 0.0},
        {"FanMode", Kind::Enum, int64_t{3}, "FanMode", {}, true},
        {"MinFailsafeTime", Kind::U32, int64_t{500}},
        {"MaxFailsafeTime", Kind::U32, int64_t{30000}},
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
KV_GET(DCMotor, DataInterval, uint32_t)
KV_SET(DCMotor, DataInterval, uint32_t)
KV_GET(DCMotor, MinDataInterval, uint32_t)
KV_GET(DCMotor, MaxDataInterval, uint32_t)
KV_GET(DCMotor, CurrentLimit, double)
KV_SET(DCMotor, CurrentLimit, double)
KV_GET(DCMotor, MaxCurrentLimit, double)
KV_GET(DCMotor, MinCurrentLimit, double)
KV_GET(DCMotor, CurrentRegulatorGain, double)
KV_SET(DCMotor, CurrentRegulatorGain, double)
KV_GET(DCMotor, MaxCurrentRegulatorGain, double)
KV_GET(DCMotor, MinCurrentRegulatorGain, double)
KV_GET(DCMotor, TargetVelocity, double)
KV_SET(DCMotor, TargetVelocity, double)
KV_SET_ASYNC(DCMotor, TargetVelocity, double)
KV_GET(DCMotor, MaxVelocity, double)
KV_GET(DCMotor, MinVelocity, double)
KV_GET(DCMotor, MaxAcceleration, double)
KV_GET(DCMotor, MinAcceleration, double)
KV_GET(DCMotor, Acceleration, double)
KV_SET(DCMotor, Acceleration, double)
KV_GET(DCMotor, TargetBrakingStrength, double)
KV_SET(DCMotor, TargetBrakingStrength, double)
KV_GET(DCMotor, MaxBrakingStrength, double)
KV_GET(DCMotor, MinBrakingStrength, double)
KV_GET(DCMotor, BackEMFSensingState, int32_t)
KV_SET(DCMotor, BackEMFSensingState, int32_t)
KV_GET(DCMotor, FanMode, int32_t)
KV_SET(DCMotor, FanMode, int32_t)
KV_GET(DCMotor, Velocity, double)
KV_GET(DCMotor, BrakingStrength, double)
KV_GET(DCMotor, MaxFailsafeTime, uint32_t)
KV_GET(DCMotor, MinFailsafeTime, uint32_t)
KV_EVENT(DCMotor, BrakingStrengthChange)
KV_EVENT(DCMotor, VelocityUpdate)
KV_EVENT(DCMotor, BackEMFChange)

// The motor measures back-EMF only while sensing is on; otherwise there is no reading to give.
KV_EXPORT int32_t KelvaneDCMotor_getBackEMF(KelvaneHandle h, double *out)
{
    const char *call = "KelvaneDCMotor_getBackEMF";
    std::lock_guard<std::mutex> lock(state());
    Channel *channel = find(h);
    std::string args = show(h);
    if (auto forced = forced_failure(call))
        return finish(call, args, *forced);
    const Property *back_emf = channel ? property(*channel->model, "BackEMF") : nullptr;
    if (int32_t code = check_access(channel, back_emf, false))
        return finish(call, args, code);
    if (!out)
        return finish(call, args, KELVANE_EINVAL);
    if (!from_value<int32_t>(read(*channel, *property(*channel->model, "BackEMFSensingState"))))
        return finish(call, args, KELVANE_EPERM);
    *out = from_value<double>(read(*channel, *back_emf));
    return finish(call, args, 0, show(*out));
}
