// Simulated light sensor: the illuminance of a room as clouds pass, with a little flicker,
// reported when it moves past the change trigger.
#include "../quantity_sensor.h"
#include "kelvane22/LightSensor.h"

using namespace kvsim;

namespace simulated_LightSensor {

namespace {

// Lux, resolved to 0.01.
const QuantitySensor illuminance{
    KV_QUANTITY_NAMES(Illuminance),
    .initial = 320.0,
    .range = {0.0, 100000.0},
    .trigger_range = {0.0, 100000.0},
    .interval_ms = 250,
    .interval_range = {125, 60000},
    .drift = {.centre = 320.0, .swing = 80.0, .swing_s = 60, .ripple = 12.0, .ripple_s = 4, .noise = 1.5},
    .steps = 100,
};

const SimulatedClass model = quantity_sensor_model(
    "LightSensor",
    {.channel_class = 17, .channel_class_enum = "CHANNEL_CLASS_LIGHT_SENSOR",
     .channel_class_name = "Light Sensor", .channel_name = "Light Sensor", .device_class = 4,
     .device_class_name = "Sensor", .device_id = 117, .device_id_enum = "DEVICE_ID_KV_LUX1",
     .device_name = "Light Sensor", .device_sku = "KV-LUX1", .device_version = 100, .serial_number = 480117},
    illuminance, quantity_tick<KelvaneLightSensor_OnIlluminanceChangeHandler, illuminance>);

}  // namespace

KV_QUANTITY_SENSOR(LightSensor, Illuminance, model)

}  // namespace simulated_LightSensor
