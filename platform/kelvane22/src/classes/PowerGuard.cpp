// Simulated power guard: the guarded power switch, the over-voltage threshold and the fan
// mode, all kept as set. It reports no data events.
#include "../sim.h"
#include "kelvane22/PowerGuard.h"

using namespace kvsim;

namespace simulated_PowerGuard {

namespace {

// The whole device is a table of properties with an empty event list and no tick function, so
// values change through the setters and not with time. Power starts off, and the over-voltage
// threshold starts at 33, the top of its 8 to 33 range.
const SimulatedClass model{
    "PowerGuard",
    {.channel_class = 22, .channel_class_enum = "CHANNEL_CLASS_POWER_GUARD", .channel_class_name = "Power Guard",
     .channel_name = "Power Guard", .device_class = 2, .device_class_name = "I/O", .device_id = 122,
     .device_id_enum = "DEVICE_ID_KV_PWR1", .device_name = "Power Guard", .device_sku = "KV-PWR1",
     .device_version = 100, .serial_number = 480122},
    {
        {.name = "PowerEnabled", .kind = Kind::I32, .initial = int64_t{0}, .limits = Limits{0, 1}, .writable = true},
        {.name = "OverVoltage", .kind = Kind::F64, .initial = 33.0, .limits = Limits{8, 33}, .writable = true},
        {.name = "FanMode", .kind = Kind::Enum, .initial = int64_t{3}, .enum_type = "FanMode", .writable = true},
        {.name = "MinFailsafeTime", .kind = Kind::U32, .initial = int64_t{500}},
        {.name = "MaxFailsafeTime", .kind = Kind::U32, .initial = int64_t{30000}},
    },
    {},
};

}  // namespace

// The two failsafe times have rows of their own, fixed at 500 and 30000 and without a setter.
// MinOverVoltage and MaxOverVoltage have no row, only the limits given on OverVoltage.
KV_CREATE_DELETE(PowerGuard, model)
KV_GET(PowerGuard, PowerEnabled)
KV_SET(PowerGuard, PowerEnabled)
KV_GET(PowerGuard, OverVoltage)
KV_SET(PowerGuard, OverVoltage)
KV_GET(PowerGuard, MaxOverVoltage)
KV_GET(PowerGuard, MinOverVoltage)
KV_GET(PowerGuard, FanMode)
KV_SET(PowerGuard, FanMode)
KV_GET(PowerGuard, MaxFailsafeTime)
KV_GET(PowerGuard, MinFailsafeTime)

}  // namespace simulated_PowerGuard
