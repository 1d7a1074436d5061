// Simulated voltage output: the output voltage, its on/off state and its range, all kept as
// set, synchronously or asynchronously. It reports no data events.
#include "../sim.h"
#include "kelvane22/VoltageOutput.h"

using namespace kvsim;

namespace {

const EnumRegistration voltage_output_range_enum{{"VoltageOutputRange",
                                                  {{1, "VOLTAGE_OUTPUT_RANGE_10V"}, {2, "VOLTAGE_OUTPUT_RANGE_5V"}}}};

const ClassModel model{
    "VoltageOutput",
    {21, "CHANNEL_CLASS_VOLTAGE_OUTPUT", "Voltage Output", "Voltage Output", 2, "I/O", 121, "DEVICE_ID_KV_VOUT1", "Isolated Voltage Output", "KV-VOUT1", 100, 480121},
    {
        {"Enabled", Kind::I32, int64_t{1}, nullptr, Limits{0, 1}, true},
        {"Voltage", Kind::F64, 0.0, nullptr, Limits{-10, 10}, true},
        {"VoltageOutputRange", Kind::Enum, int64_t{1}, "VoltageOutputRange", {}, true},
        {"MinFailsafeTime", Kind::U32, int64_t{500}},
        {"MaxFailsafeTime", Kind::U32, int64_t{30000}},
    },
    {},
};

}  // namespace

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
