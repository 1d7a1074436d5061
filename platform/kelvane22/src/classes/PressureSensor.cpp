// Simulated barometric pressure sensor: the air pressure of a passing weather front, reported
// when it moves past the change trigger.
#include "../quantity_sensor.h"
#include "kelvane22/PressureSensor.h"

using namespace kvsim;

namespace simulated_PressureSensor {

namespace {

// Kilopascals, resolved to 1 Pa.
const QuantitySensor pressure{
    KV_QUANTITY_NAMES(Pressure),
    .initial = 101.325,
    .range = {50.0, 110.0},
    .trigger_range = {0.0, 60.0},
    .interval_ms = 500,
    .interval_range = {100, 60000},
    .drift = {.centre = 101.3, .swing = 0.12, .swing_s = 120, .ripple = 0.01, .ripple_s = 13, .noise = 0.002},
    .steps = 1000,
};

const SimulatedClass model = quantity_sensor_model(
    "PressureSensor",
    {.channel_class = 16, .channel_class_enum = "CHANNEL_CLASS_PRESSURE_SENSOR",
     .channel_class_name = "Pressure Sensor", .channel_name = "Pressure Sensor", .device_class = 4,
     .device_class_name = "Sensor", .device_id = 116, .device_id_enum = "DEVICE_ID_KV_PRE1",
     .device_name = "Barometer", .device_sku = "KV-PRE1", .device_version = 100, .serial_number = 480116},
    pressure, quantity_tick<KelvanePressureSensor_OnPressureChangeHandler, pressure>);

}  // namespace

KV_QUANTITY_SENSOR(PressureSensor, Pressure, model)

}  // namespace simulated_PressureSensor
