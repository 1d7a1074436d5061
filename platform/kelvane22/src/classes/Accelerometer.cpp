// Simulated accelerometer: a device lying still, feeling gravity on its vertical axis.
#include "three_axis.h"
#include "kelvane22/Accelerometer.h"

using namespace kvsim;

namespace simulated_Accelerometer {

namespace {

constexpr ThreeAxis sensor{
    "Acceleration", "AccelerationChangeTrigger", "AccelerationChange",
    {0.0, 0.0, 1.0},  // g
    {0.0, 0.0, 0.0},
    0.002, 10000, Limits{-8, 8}, Limits{1, 1000}, 250,
};

const SimulatedClass model = three_axis_model<sensor>(
    "Accelerometer",
    {.channel_class = 34, .channel_class_enum = "CHANNEL_CLASS_ACCELEROMETER",
     .channel_class_name = "Accelerometer", .channel_name = "Accelerometer", .device_class = 4,
     .device_class_name = "Sensor", .device_id = 134, .device_id_enum = "DEVICE_ID_KV_ACC1",
     .device_name = "3-Axis Accelerometer", .device_sku = "KV-ACC1", .device_version = 110,
     .serial_number = 480134});

}  // namespace

KV_THREE_AXIS(Accelerometer, Acceleration, AccelerationChange, model)
KV_THREE_AXIS_TRIGGER(Accelerometer, Acceleration)

}  // namespace simulated_Accelerometer
