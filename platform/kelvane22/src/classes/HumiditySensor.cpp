// Simulated humidity sensor: the relative humidity of a room, drifting slowly, reported when it
// moves past the change trigger.
#include "../quantity_sensor.h"
#include "kelvane22/HumiditySensor.h"

using namespace kvsim;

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

const ClassModel model = quantity_sensor_model(
    "HumiditySensor", {15, "CHANNEL_CLASS_HUMIDITY_SENSOR", "Humidity Sensor", "Humidity Sensor", 4, "Sensor", 115, "DEVICE_ID_KV_HUM1", "Humidity Sensor", "KV-HUM1", 110, 480115},
    humidity, quantity_tick<KelvaneHumiditySensor_OnHumidityChangeHandler, humidity>);

}  // namespace

KV_QUANTITY_SENSOR(HumiditySensor, Humidity, model)
