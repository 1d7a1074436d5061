// Simulated humidity sensor: the relative humidity of a room, drifting slowly, reported when it
// moves past the change trigger.
#include "../quantity_sensor.h"
#include "kelvane22/HumiditySensor.h"

using namespace kvsim;

namespace simulated_HumiditySensor {

namespace {

// Percent relative humidity, resolved to 0.01.
const QuantitySensor humidity{
    KV_QUANTITY_NAMES(Humidity),
    .initial = 45.0,
    .range = {0.0, 100.0},
    .trigger_range = {0.0, 100.0},
    .interval_ms = 500,
    .interval_range = {50, 60000},
    .drift = {.centre = 45.0, .swing = 6.0, .swing_s = 90, .ripple = 0.4, .ripple_s = 11, .noise = 0.05},
    .steps = 100,
};

const SimulatedClass model = quantity_sensor_model(
    "HumiditySensor",
    {.channel_class = 15, .channel_class_enum = "CHANNEL_CLASS_HUMIDITY_SENSOR",
     .channel_class_name = "Humidity Sensor", .channel_name = "Humidity Sensor", .device_class = 4,
     .device_class_name = "Sensor", .device_id = 115, .device_id_enum = "DEVICE_ID_KV_HUM1",
     .device_name = "Humidity Sensor", .device_sku = "KV-HUM1", .device_version = 110, .serial_number = 480115},
    humidity, quantity_tick<KelvaneHumiditySensor_OnHumidityChangeHandler, humidity>);

}  // namespace

KV_QUANTITY_SENSOR(HumiditySensor, Humidity, model)

}  // namespace simulated_HumiditySensor
