// Simulated magnetometer: a device lying still in the earth's field.
#include "three_axis.h"
#include "kelvane22/Magnetometer.h"

using namespace kvsim;

namespace simulated_Magnetometer {

namespace {

// The constant description of the sensor is a template argument of three_axis_model, so its axis
// values, trigger, limits and interval are fixed at compile time, and the model built from it
// serves the exported calls declared at the end.
constexpr ThreeAxis sensor{
    "MagneticField", "MagneticFieldChangeTrigger", "MagneticFieldChange",
    {0.21, -0.04, -0.42},  // gauss
    {0.0, 0.0, 0.0},
    0.001, 10000, Limits{-5.5, 5.5}, Limits{4, 1000}, 250,
};

const SimulatedClass model = three_axis_model<sensor>(
    "Magnetometer",
    {.channel_class = 36, .channel_class_enum = "CHANNEL_CLASS_MAGNETOMETER",
     .channel_class_name = "Magnetometer", .channel_name = "Magnetometer", .device_class = 4,
     .device_class_name = "Sensor", .device_id = 136, .device_id_enum = "DEVICE_ID_KV_MAG1",
     .device_name = "3-Axis Magnetometer", .device_sku = "KV-MAG1", .device_version = 110,
     .serial_number = 480136});

}  // namespace

// MagneticField and MagneticFieldChange repeat the strings in the sensor description, so a rename
// has to change both.
KV_THREE_AXIS(Magnetometer, MagneticField, MagneticFieldChange, model)
KV_THREE_AXIS_TRIGGER(Magnetometer, MagneticField)

}  // namespace simulated_Magnetometer
