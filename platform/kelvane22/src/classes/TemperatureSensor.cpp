// Simulated RTD and thermocouple temperature sensor: a room temperature that drifts slowly,
// reported when it moves past the change trigger.
#include "../quantity_sensor.h"
#include "kelvane22/TemperatureSensor.h"

using namespace kvsim;

namespace simulated_TemperatureSensor {

namespace {

// Describes a temperature channel entirely by data: one QuantitySensor holds the figures of the
// measured quantity, and the shared quantity sensor code builds the model and the tick from it.
// What is particular to this class is added as three writable enum properties, for the RTD type,
// its wiring and the thermocouple type. The enum tables register the names that belong to the
// numeric values.
const EnumRegistration rtd_type_enum{{"RTDType",
                                      {{1, "RTD_TYPE_PT100_3850"},
                                       {2, "RTD_TYPE_PT1000_3850"},
                                       {3, "RTD_TYPE_PT100_3920"},
                                       {4, "RTD_TYPE_PT1000_3920"}}}};
const EnumRegistration thermocouple_type_enum{{"ThermocoupleType",
                                               {{1, "THERMOCOUPLE_TYPE_J"},
                                                {2, "THERMOCOUPLE_TYPE_K"},
                                                {3, "THERMOCOUPLE_TYPE_E"},
                                                {4, "THERMOCOUPLE_TYPE_T"}}}};

// Room temperature, resolved to 0.01 degrees.
const QuantitySensor temperature{
    KV_QUANTITY_NAMES(Temperature),
    .initial = 22.0,
    .range = {-200.0, 850.0},
    .trigger_range = {0.0, 1000.0},
    .interval_ms = 500,
    .interval_range = {20, 60000},
    .drift = {.centre = 22.0, .swing = 1.5, .swing_s = 40, .ripple = 0.1, .ripple_s = 7, .noise = 0.01},
    .steps = 100,
};

// The same temperature object goes in twice, as an argument for the model and as a template
// argument for the tick, so both work from one set of figures. The extra properties start at
// RTD_TYPE_PT100_3850 (1) and THERMOCOUPLE_TYPE_K (2); an initial value has to be one of the
// numbers registered for its enum.
const SimulatedClass model = quantity_sensor_model(
    "TemperatureSensor",
    {.channel_class = 5, .channel_class_enum = "CHANNEL_CLASS_TEMPERATURE_SENSOR",
     .channel_class_name = "Temperature Sensor", .channel_name = "Temperature Sensor", .device_class = 4,
     .device_class_name = "Sensor", .device_id = 105, .device_id_enum = "DEVICE_ID_KV_TMP1",
     .device_name = "RTD and Thermocouple Input", .device_sku = "KV-TMP1", .device_version = 120,
     .serial_number = 480105},
    temperature, quantity_tick<KelvaneTemperatureSensor_OnTemperatureChangeHandler, temperature>,
    {
        {.name = "RTDType", .kind = Kind::Enum, .initial = int64_t{1}, .enum_type = "RTDType", .writable = true},
        {.name = "RTDWireSetup", .kind = Kind::Enum, .initial = int64_t{3}, .enum_type = "RTDWireSetup",
         .writable = true},
        {.name = "ThermocoupleType", .kind = Kind::Enum, .initial = int64_t{2}, .enum_type = "ThermocoupleType",
         .writable = true},
    });

}  // namespace

// The accessors of the measured quantity come from this one macro; the three added properties need
// their own getter and setter lines below.
KV_QUANTITY_SENSOR(TemperatureSensor, Temperature, model)
KV_GET(TemperatureSensor, RTDType)
KV_SET(TemperatureSensor, RTDType)
KV_GET(TemperatureSensor, RTDWireSetup)
KV_SET(TemperatureSensor, RTDWireSetup)
KV_GET(TemperatureSensor, ThermocoupleType)
KV_SET(TemperatureSensor, ThermocoupleType)

}  // namespace simulated_TemperatureSensor
