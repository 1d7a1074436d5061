// Simulated barometric pressure sensor: the air pressure of a passing weather front, reported
// when it moves past the change trigger.
#include "../quantity_sensor.h"
#include "kelvane22/PressureSensor.h"

using namespace kvsim;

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

const ClassModel model = quantity_sensor_model(
    "PressureSensor", {16, "CHANNEL_CLASS_PRESSURE_SENSOR", "Pressure Sensor", "Pressure Sensor", 4, "Sensor", 116, "DEVICE_ID_KV_PRE1", "Barometer", "KV-PRE1", 100, 480116},
    pressure, quantity_tick<KelvanePressureSensor_OnPressureChangeHandler, pressure>);

}  // namespace

KV_QUANTITY_SENSOR(PressureSensor, Pressure, model)
