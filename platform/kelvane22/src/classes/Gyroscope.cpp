// Simulated gyroscope: a device lying still, whose readings carry an offset until it is zeroed.
#include "three_axis.h"
#include "kelvane22/Gyroscope.h"

using namespace kvsim;

namespace simulated_Gyroscope {

namespace {

constexpr ThreeAxis sensor{
    "AngularRate", nullptr, "AngularRateUpdate",
    {0.0, 0.0, 0.0},     // degrees per second
    {0.35, -0.21, 0.12},
    0.02, 1000, Limits{-2000, 2000}, Limits{4, 1000}, 250,
};

const SimulatedClass model = three_axis_model<sensor>(
    "Gyroscope",
    {.channel_class = 35, .channel_class_enum = "CHANNEL_CLASS_GYROSCOPE", .channel_class_name = "Gyroscope",
     .channel_name = "Gyroscope", .device_class = 4, .device_class_name = "Sensor", .device_id = 135,
     .device_id_enum = "DEVICE_ID_KV_GYR1", .device_name = "3-Axis Gyroscope", .device_sku = "KV-GYR1",
     .device_version = 110, .serial_number = 480135},
    {"zero"});

}  // namespace

KV_THREE_AXIS(Gyroscope, AngularRate, AngularRateUpdate, model)

KV_EXPORT int32_t KelvaneGyroscope_zero(KelvaneHandle h) { return three_axis_zero(h, "KelvaneGyroscope_zero", sensor); }

}  // namespace simulated_Gyroscope
