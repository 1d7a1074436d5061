// Simulated accelerometer: a device lying still, feeling gravity on its vertical axis.
#include "three_axis.h"
#include "kelvane22/Accelerometer.h"

using namespace kvsim;

namespace {

constexpr ThreeAxis sensor{
    "Acceleration", "AccelerationChangeTrigger", "AccelerationChange",
    {0.0, 0.0, 1.0},  // g
    {0.0, 0.0, 0.0},
    0.002, 10000, Limits{-8, 8}, Limits{1, 1000}, 250,
};

const ClassModel model = three_axis_model<sensor>(
    "Accelerometer", {34, "CHANNEL_CLASS_ACCELEROMETER", "Accelerometer", "Accelerometer", 4, "Sensor", 134, "DEVICE_ID_KV_ACC1", "3-Axis Accelerometer", "KV-ACC1", 110, 480134});

}  // namespace

KV_THREE_AXIS(Accelerometer, Acceleration, AccelerationChange, model)
KV_THREE_AXIS_TRIGGER(Accelerometer, Acceleration)
