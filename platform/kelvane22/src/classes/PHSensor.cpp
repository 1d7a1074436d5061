// Simulated pH sensor: a probe in water whose pH and temperature drift slowly. The device turns
// the electrode's voltage into pH with the electrode slope at the correction temperature, so a
// correction temperature other than the water's pulls the reading towards neutral or away.
#include "../quantity_sensor.h"
#include "kelvane22/PHSensor.h"

using namespace kvsim;

namespace simulated_PHSensor {

namespace {

// The water's own pH, resolved to 0.001.
const QuantitySensor ph{
    KV_QUANTITY_NAMES(PH),
    .initial = 8.1,
    .range = {0.0, 14.0},
    .trigger_range = {0.0, 14.0},
    .interval_ms = 500,
    .interval_range = {100, 60000},
    .drift = {.centre = 8.1, .swing = 0.15, .swing_s = 60, .ripple = 0.02, .ripple_s = 8, .noise = 0.003},
    .steps = 1000,
};
const Drift water_celsius{.centre = 23.0, .swing = 1.5, .swing_s = 80};
constexpr double zero_celsius = 273.15;

void tick(Channel &channel, Live &live)
{
    // The electrode's slope is proportional to the absolute temperature.
    double water = drifting(channel, live, water_celsius) + zero_celsius;
    double corrected = number(channel, "CorrectionTemperature") + zero_celsius;
    double reading = 7.0 + (drifting(channel, live, ph.drift) - 7.0) * water / corrected;
    report_change<KelvanePHSensor_OnPHChangeHandler>(live, channel, ph.quantity, ph.trigger, ph.event,
                                                     rounded(reading, ph.steps));
}

const SimulatedClass model = quantity_sensor_model(
    "PHSensor",
    {.channel_class = 19, .channel_class_enum = "CHANNEL_CLASS_PH_SENSOR", .channel_class_name = "pH Sensor",
     .channel_name = "pH Sensor", .device_class = 4, .device_class_name = "Sensor", .device_id = 119,
     .device_id_enum = "DEVICE_ID_KV_PH1", .device_name = "pH Adapter", .device_sku = "KV-PH1",
     .device_version = 100, .serial_number = 480119}, ph, tick,
    {{.name = "CorrectionTemperature", .kind = Kind::F64, .initial = 25.0, .limits = Limits{0.0, 100.0},
      .writable = true}});

}  // namespace

KV_QUANTITY_SENSOR(PHSensor, PH, model)
KV_GET(PHSensor, CorrectionTemperature)
KV_SET(PHSensor, CorrectionTemperature)
KV_GET(PHSensor, MinCorrectionTemperature)
KV_GET(PHSensor, MaxCorrectionTemperature)

}  // namespace simulated_PHSensor
