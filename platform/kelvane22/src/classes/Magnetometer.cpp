// Simulated magnetometer: a device lying still in the earth's field.
#include "three_axis.h"
#include "kelvane22/Magnetometer.h"

using namespace kvsim;

namespace {

constexpr ThreeAxis sensor{
    "MagneticField", "MagneticFieldChangeTrigger", "MagneticFieldChange",
    {0.21, -0.04, -0.42},  // gauss
    {0.0, 0.0, 0.0},
    0.001, 10000, Limits{-5.5, 5.5}, Limits{4, 1000}, 250,
};

const ClassModel model = three_axis_model<sensor>(
    "Magnetometer", {36, "CHANNEL_CLASS_MAGNETOMETER", "Magnetometer", "Magnetometer", 4, "Sensor", 136, "DEVICE_ID_KV_MAG1", "3-Axis Magnetometer", "KV-MAG1", 110, 480136});

}  // namespace

KV_THREE_AXIS(Magnetometer, MagneticField, MagneticFieldChange, model)
KV_THREE_AXIS_TRIGGER(Magnetometer, MagneticField)
