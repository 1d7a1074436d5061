// Simulated bridge input: a load cell whose load changes slowly, read as a voltage ratio while
// the bridge is powered, and as a mass once a load cell sensor type is chosen; each is reported
// when it moves past its change trigger.
#include "../sim.h"
#include "kelvane22/VoltageRatioInput.h"

using namespace kvsim;

namespace simulated_VoltageRatioInput {

namespace {

// Produces one bridge ratio per tick and passes it on twice, as the ratio itself and as the mass
// that sensor_reading derives from it. Enabling the bridge gates the whole tick, so a disabled
// bridge yields neither report. The chosen sensor type decides whether there is a mass at all and
// at which rated load it is scaled. Settings and last values live in the properties of the model,
// which the exported functions read and write.
enum SensorType : int32_t { SENSOR_VOLTAGE_RATIO = 1, SENSOR_LOAD_CELL_5KG = 2, SENSOR_LOAD_CELL_50KG = 3 };

const EnumRegistration sensor_type_enum{{"VoltageRatioSensorType",
                                         {{SENSOR_VOLTAGE_RATIO, "VOLTAGE_RATIO_SENSOR_TYPE_VOLTAGE_RATIO"},
                                          {SENSOR_LOAD_CELL_5KG, "VOLTAGE_RATIO_SENSOR_TYPE_LOAD_CELL_5KG"},
                                          {SENSOR_LOAD_CELL_50KG, "VOLTAGE_RATIO_SENSOR_TYPE_LOAD_CELL_50KG"}}}};
// The stored number is not the gain but its place in the list: n stands for a gain of 2 to the
// power n - 1, so 5 means 16.
const EnumRegistration bridge_gain_enum{{"BridgeGain",
                                         {{1, "BRIDGE_GAIN_1"},
                                          {2, "BRIDGE_GAIN_2"},
                                          {3, "BRIDGE_GAIN_4"},
                                          {4, "BRIDGE_GAIN_8"},
                                          {5, "BRIDGE_GAIN_16"},
                                          {6, "BRIDGE_GAIN_32"},
                                          {7, "BRIDGE_GAIN_64"},
                                          {8, "BRIDGE_GAIN_128"}}}};

// Both load cell cases return a pointer to this one object, which has static storage and so
// outlives the call.
const KelvaneUnitInfo kilogram{"kilogram", "kg"};

// A load cell gives 2 mV/V at its rated load.
constexpr double kRatedOutput = 0.002;

// The mass on a load cell of `type` at `ratio`; null for no load cell.
const KelvaneUnitInfo *sensor_reading(int64_t type, double ratio, double &value)
{
    // The ratio is taken as a share of the rated output and multiplied by the rated load. It is
    // not clamped: a negative ratio gives a negative mass.
    switch (type) {
    // Resolved to 0.1 g: a ratio of 0.0008 is 0.4 of the rated output, so 2 kg.
    case SENSOR_LOAD_CELL_5KG: value = rounded(ratio / kRatedOutput * 5.0, 10000); return &kilogram;
    // Ten times the load for the same ratio, resolved to 1 g: 0.0008 gives 20 kg.
    case SENSOR_LOAD_CELL_50KG: value = rounded(ratio / kRatedOutput * 50.0, 1000); return &kilogram;
    // SENSOR_VOLTAGE_RATIO comes here; value stays unwritten and must not be used when the result
    // is null.
    default: return nullptr;
    }
}

void tick(Channel &channel, Live &live)
{
    // Leaving before any report keeps the last ratio and sensor value in the properties; they are
    // not reset to zero.
    if (!from_value<int32_t>(channel.values["BridgeEnabled"]))
        return;  // no excitation, no measurement
    // Between 0.2 and 1.4 mV/V: a load that comes and goes over half a minute.
    double ratio = rounded(drifting(channel, live, {.centre = 0.0008, .swing = 0.0006, .swing_s = 30, .noise = 0.000001}), 1e8);
    // The ratio was rounded to steps of 0.00000001, which is 0.025 g on the 5 kg cell and 0.25 g
    // on the 50 kg cell, finer than the steps of the mass, so this rounding does not coarsen the
    // sensor value.
    report_change<KelvaneVoltageRatioInput_OnVoltageRatioChangeHandler>(live, channel, "VoltageRatio",
                                                                        "VoltageRatioChangeTrigger",
                                                                        "VoltageRatioChange", ratio);
    // The mass is worked out from the ratio of this tick, not from the stored property, so it does
    // not wait for the ratio to pass its own trigger. The load swings from about 0.5 to 3.5 kg on
    // the 5 kg cell and from 5 to 35 kg on the 50 kg cell.
    report_sensor_change<KelvaneVoltageRatioInput_OnSensorChangeHandler>(live, channel, ratio, sensor_reading);
}

// BridgeGain starts at 8, the number of BRIDGE_GAIN_128, not a gain of 8. The unit sent with
// SensorChange is no property, hence the nullptr beside SensorValue. VoltageRatio starts at 0,
// outside the simulated swing, until a tick reports a measurement.
const SimulatedClass model{
    "VoltageRatioInput",
    {.channel_class = 20, .channel_class_enum = "CHANNEL_CLASS_VOLTAGE_RATIO_INPUT",
     .channel_class_name = "Voltage Ratio Input", .channel_name = "Voltage Ratio Input", .device_class = 2,
     .device_class_name = "I/O", .device_id = 120, .device_id_enum = "DEVICE_ID_KV_BRG4",
     .device_name = "4x Bridge Input", .device_sku = "KV-BRG4", .device_version = 110, .serial_number = 480120},
    {
        {.name = "BridgeEnabled", .kind = Kind::I32, .initial = int64_t{1}, .limits = Limits{0, 1}, .writable = true},
        {.name = "BridgeGain", .kind = Kind::Enum, .initial = int64_t{8}, .enum_type = "BridgeGain", .writable = true},
        {.name = "DataInterval", .kind = Kind::U32, .initial = int64_t{250}, .limits = Limits{8, 60000},
         .writable = true},
        {.name = "SensorType", .kind = Kind::Enum, .initial = int64_t{SENSOR_VOLTAGE_RATIO},
         .enum_type = "VoltageRatioSensorType", .writable = true},
        {.name = "SensorValue", .kind = Kind::F64, .initial = 0.0},
        {.name = "VoltageRatio", .kind = Kind::F64, .initial = 0.0, .limits = Limits{-1.0, 1.0}},
        {.name = "VoltageRatioChangeTrigger", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0.0, 1.0},
         .writable = true},
        {.name = "SensorValueChangeTrigger", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0.0, 1000.0},
         .writable = true},
    },
    {{"VoltageRatioChange", {"VoltageRatio"}, {}}, {"SensorChange", {"SensorValue", nullptr}, {}}},
    250,
    tick,
};

}  // namespace

// The Min and Max getters have no rows in the model; their bounds are the limits of DataInterval,
// VoltageRatio and VoltageRatioChangeTrigger, so a changed limit belongs there.
KV_CREATE_DELETE(VoltageRatioInput, model)
KV_GET(VoltageRatioInput, BridgeEnabled)
KV_SET(VoltageRatioInput, BridgeEnabled)
KV_GET(VoltageRatioInput, BridgeGain)
KV_SET(VoltageRatioInput, BridgeGain)
KV_GET(VoltageRatioInput, DataInterval)
KV_SET(VoltageRatioInput, DataInterval)
KV_GET(VoltageRatioInput, MinDataInterval)
KV_GET(VoltageRatioInput, MaxDataInterval)
KV_GET(VoltageRatioInput, SensorType)
KV_SET(VoltageRatioInput, SensorType)
KV_GET(VoltageRatioInput, SensorValue)
KV_GET(VoltageRatioInput, VoltageRatio)
KV_GET(VoltageRatioInput, MinVoltageRatio)
KV_GET(VoltageRatioInput, MaxVoltageRatio)
KV_GET(VoltageRatioInput, VoltageRatioChangeTrigger)
KV_SET(VoltageRatioInput, VoltageRatioChangeTrigger)
KV_GET(VoltageRatioInput, MinVoltageRatioChangeTrigger)
KV_GET(VoltageRatioInput, MaxVoltageRatioChangeTrigger)
KV_GET(VoltageRatioInput, SensorValueChangeTrigger)
KV_SET(VoltageRatioInput, SensorValueChangeTrigger)
KV_EVENT(VoltageRatioInput, VoltageRatioChange)
KV_EVENT(VoltageRatioInput, SensorChange)

}  // namespace simulated_VoltageRatioInput
