// Simulated voltage output: the output voltage, its on/off state and its range, all kept as
// set, synchronously or asynchronously. It reports no data events.
#include "../sim.h"
#include "kelvane22/VoltageOutput.h"

using namespace kvsim;

namespace simulated_VoltageOutput {

namespace {

// Models an output purely as stored properties: the model has no tick and an empty event list, so
// values change through the setters and not with time. The exported functions read and write those
// properties, and the voltage can be set in two ways, directly or asynchronously.
const EnumRegistration voltage_output_range_enum{{"VoltageOutputRange",
                                                  {{1, "VOLTAGE_OUTPUT_RANGE_10V"}, {2, "VOLTAGE_OUTPUT_RANGE_5V"}}}};

// The output starts enabled at 0 V in VOLTAGE_OUTPUT_RANGE_10V. The failsafe bounds are rows of
// their own, not writable, because there is no failsafe time property whose limits could hold
// them.
const SimulatedClass model{
    "VoltageOutput",
    {.channel_class = 21, .channel_class_enum = "CHANNEL_CLASS_VOLTAGE_OUTPUT",
     .channel_class_name = "Voltage Output", .channel_name = "Voltage Output", .device_class = 2,
     .device_class_name = "I/O", .device_id = 121, .device_id_enum = "DEVICE_ID_KV_VOUT1",
     .device_name = "Isolated Voltage Output", .device_sku = "KV-VOUT1", .device_version = 100,
     .serial_number = 480121},
    {
        {.name = "Enabled", .kind = Kind::I32, .initial = int64_t{1}, .limits = Limits{0, 1}, .writable = true},
        {.name = "Voltage", .kind = Kind::F64, .initial = 0.0, .limits = Limits{-10, 10}, .writable = true},
        {.name = "VoltageOutputRange", .kind = Kind::Enum, .initial = int64_t{1}, .enum_type = "VoltageOutputRange",
         .writable = true},
        {.name = "MinFailsafeTime", .kind = Kind::U32, .initial = int64_t{500}},
        {.name = "MaxFailsafeTime", .kind = Kind::U32, .initial = int64_t{30000}},
    },
    {},
};

}  // namespace

// MinVoltage and MaxVoltage have no rows in the model; the bounds -10 and 10 are the limits of
// Voltage.
KV_CREATE_DELETE(VoltageOutput, model)
KV_GET(VoltageOutput, Enabled)
KV_SET(VoltageOutput, Enabled)
KV_GET(VoltageOutput, MaxVoltage)
KV_GET(VoltageOutput, MinVoltage)
KV_GET(VoltageOutput, Voltage)
KV_SET(VoltageOutput, Voltage)
KV_SET_ASYNC(VoltageOutput, Voltage)
KV_GET(VoltageOutput, VoltageOutputRange)
KV_SET(VoltageOutput, VoltageOutputRange)
KV_GET(VoltageOutput, MaxFailsafeTime)
KV_GET(VoltageOutput, MinFailsafeTime)

}  // namespace simulated_VoltageOutput
