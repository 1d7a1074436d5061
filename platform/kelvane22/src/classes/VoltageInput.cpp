// Simulated voltage input: a slowly varying voltage, and the value a connected sensor makes of
// it once a sensor type is chosen; each is reported when it moves past its change trigger.
#include "../sim.h"
#include "kelvane22/VoltageInput.h"

using namespace kvsim;

namespace simulated_VoltageInput {

namespace {

// Produces one voltage per tick and offers it to two reports in turn: the voltage itself, then the
// value that sensor_reading makes of it for the chosen sensor type. Both start from the same
// rounded voltage, so a sensor value belongs to the voltage of its own tick. The properties in the
// model hold the settings and the last values, and the exported functions at the end give access
// to them.
enum SensorType : int32_t { SENSOR_VOLTAGE = 1, SENSOR_TEMPERATURE = 2, SENSOR_PRESSURE = 3, SENSOR_CURRENT = 4 };

// The enumerators are used here and in the switch of sensor_reading, so a new sensor type needs an
// entry in both; with the table entry alone it would read as no sensor.
const EnumRegistration sensor_type_enum{{"VoltageSensorType",
                                         {{SENSOR_VOLTAGE, "VOLTAGE_SENSOR_TYPE_VOLTAGE"},
                                          {SENSOR_TEMPERATURE, "VOLTAGE_SENSOR_TYPE_TEMPERATURE"},
                                          {SENSOR_PRESSURE, "VOLTAGE_SENSOR_TYPE_PRESSURE_500KPA"},
                                          {SENSOR_CURRENT, "VOLTAGE_SENSOR_TYPE_CURRENT_25A"}}}};
const EnumRegistration voltage_range_enum{{"VoltageRange",
                                           {{1, "VOLTAGE_RANGE_10MV"},
                                            {2, "VOLTAGE_RANGE_400MV"},
                                            {3, "VOLTAGE_RANGE_2V"},
                                            {4, "VOLTAGE_RANGE_5V"},
                                            {5, "VOLTAGE_RANGE_15V"},
                                            {6, "VOLTAGE_RANGE_AUTO"}}}};

// sensor_reading hands out pointers to these units, so they must have static storage: a unit local
// to the function would be gone when the caller looks at it.
const KelvaneUnitInfo celsius{"degree Celsius", "degC"};
const KelvaneUnitInfo kilopascal{"kilopascal", "kPa"};
const KelvaneUnitInfo ampere{"ampere", "A"};

// What the sensor of `type` reads at `volts`, and in which unit; null for no sensor.
const KelvaneUnitInfo *sensor_reading(int64_t type, double volts, double &value)
{
    // The second argument of rounded is the number of steps per unit: 100 gives hundredths, 1000
    // gives thousandths. No case clamps its result, so a voltage outside the stated span simply
    // continues the line.
    switch (type) {
    // For example, 2.5 V gives -40 + 75 = 35 degrees.
    case SENSOR_TEMPERATURE: value = rounded(-40.0 + volts * 30.0, 100); return &celsius;  // 0 V to 5 V: -40 to 110 degrees
    // The span of 4.5 V covers 500 kPa: 2.45 V gives 2.25 / 4.5 * 500 = 250 kPa, and 0 V would
    // give -22.22 kPa.
    case SENSOR_PRESSURE: value = rounded((volts - 0.2) / 4.5 * 500.0, 100); return &kilopascal;  // 0.2 V to 4.7 V
    // The sign is the direction of the current: 1 V gives -15 A and 4 V gives 15 A.
    case SENSOR_CURRENT: value = rounded((volts - 2.5) * 10.0, 1000); return &ampere;  // 100 mV per ampere around 2.5 V
    // SENSOR_VOLTAGE ends here too; value is left unwritten, so a caller must test for null before
    // using it.
    default: return nullptr;
    }
}

// A signal swinging between 1 V and 4 V, resolved to 1 mV.
const Drift signal{.centre = 2.5, .swing = 1.5, .swing_s = 12, .noise = 0.002};

void tick(Channel &channel, Live &live)
{
    // Rounding comes first, so that both reports below see the resolved voltage: 2.50037 V counts
    // as 2.5 V.
    double volts = rounded(drifting(channel, live, signal), 1000);
    report_change<KelvaneVoltageInput_OnVoltageChangeHandler>(live, channel, "Voltage", "VoltageChangeTrigger",
                                                              "VoltageChange", volts);
    // This gets volts whether or not the voltage was reported above, since the sensor value has a
    // change trigger of its own.
    report_sensor_change<KelvaneVoltageInput_OnSensorChangeHandler>(live, channel, volts, sensor_reading);
}

// SensorChange has nullptr as its second entry because the unit that goes with the value is not a
// property of the model. Voltage and SensorValue are not writable; the tick is their source.
const SimulatedClass model{
    "VoltageInput",
    {.channel_class = 3, .channel_class_enum = "CHANNEL_CLASS_VOLTAGE_INPUT", .channel_class_name = "Voltage Input",
     .channel_name = "Voltage Input", .device_class = 2, .device_class_name = "I/O", .device_id = 103,
     .device_id_enum = "DEVICE_ID_KV_VIN1", .device_name = "Voltage Input", .device_sku = "KV-VIN1",
     .device_version = 100, .serial_number = 480103},
    {
        {.name = "DataInterval", .kind = Kind::U32, .initial = int64_t{250}, .limits = Limits{20, 60000},
         .writable = true},
        {.name = "PowerSupply", .kind = Kind::Enum, .initial = int64_t{2}, .enum_type = "PowerSupply",
         .writable = true},
        {.name = "SensorType", .kind = Kind::Enum, .initial = int64_t{SENSOR_VOLTAGE},
         .enum_type = "VoltageSensorType", .writable = true},
        {.name = "SensorValue", .kind = Kind::F64, .initial = 0.0},
        {.name = "Voltage", .kind = Kind::F64, .initial = 2.5, .limits = Limits{-15.0, 15.0}},
        {.name = "VoltageChangeTrigger", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0.0, 15.0},
         .writable = true},
        {.name = "VoltageRange", .kind = Kind::Enum, .initial = int64_t{6}, .enum_type = "VoltageRange",
         .writable = true},
        {.name = "SensorValueChangeTrigger", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0.0, 1000.0},
         .writable = true},
    },
    {{"VoltageChange", {"Voltage"}, {}}, {"SensorChange", {"SensorValue", nullptr}, {}}},
    250,
    tick,
};

}  // namespace

// The Min and Max getters below have no rows of their own in the model; those bounds stand in the
// limits of DataInterval, Voltage and VoltageChangeTrigger.
KV_CREATE_DELETE(VoltageInput, model)
KV_GET(VoltageInput, DataInterval)
KV_SET(VoltageInput, DataInterval)
KV_GET(VoltageInput, MinDataInterval)
KV_GET(VoltageInput, MaxDataInterval)
KV_GET(VoltageInput, PowerSupply)
KV_SET(VoltageInput, PowerSupply)
KV_GET(VoltageInput, SensorType)
KV_SET(VoltageInput, SensorType)
KV_GET(VoltageInput, SensorValue)
KV_GET(VoltageInput, Voltage)
KV_GET(VoltageInput, MinVoltage)
KV_GET(VoltageInput, MaxVoltage)
KV_GET(VoltageInput, VoltageChangeTrigger)
KV_SET(VoltageInput, VoltageChangeTrigger)
KV_GET(VoltageInput, MinVoltageChangeTrigger)
KV_GET(VoltageInput, MaxVoltageChangeTrigger)
KV_GET(VoltageInput, VoltageRange)
KV_SET(VoltageInput, VoltageRange)
KV_GET(VoltageInput, SensorValueChangeTrigger)
KV_SET(VoltageInput, SensorValueChangeTrigger)
KV_EVENT(VoltageInput, VoltageChange)
KV_EVENT(VoltageInput, SensorChange)

}  // namespace simulated_VoltageInput
