// Simulated gyroscope: a device lying still, whose readings carry an offset until it is zeroed.
#include "three_axis.h"
#include "kelvane22/Gyroscope.h"

using namespace kvsim;

namespace {

constexpr ThreeAxis sensor{
    "AngularRate", nullptr, "AngularRateUpdate",
    {0.0, 0.0, 0.0},     // degrees per second
    {0.35, -0.21, 0.12},
    0.02, 1000, Limits{-2000, 2000}, Limits{4, 1000}, 250,
};

const ClassModel model = three_axis_model<sensor>(
    "Gyroscope", {35, "CHANNEL_CLASS_GYROSCOPE", "Gyroscope", "Gyroscope", 4, "Sensor", 135, "DEVICE_ID_KV_GYR1", "3-Axis Gyroscope", "KV-GYR1", 110, 480135});

}  // namespace

KV_THREE_AXIS(Gyroscope, AngularRate, AngularRateUpdate, model)

KV_EXPORT int32_t KelvaneGyroscope_zero(KelvaneHandle h) { return three_axis_zero(h, "KelvaneGyroscope_zero", sensor); }
