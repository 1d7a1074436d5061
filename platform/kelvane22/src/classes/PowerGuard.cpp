// Simulated power guard: the guarded power switch, the over-voltage threshold and the fan
// mode, all kept as set. It reports no data events.
#include "../sim.h"
#include "kelvane22/PowerGuard.h"

using namespace kvsim;

namespace {

const ClassModel model{
    "PowerGuard",
    {22, "CHANNEL_CLASS_POWER_GUARD", "Power Guard", "Power Guard", 2, "I/O", 122, "DEVICE_ID_KV_PWR1", "Power Guard", "KV-PWR1", 100, 480122},
    {
        {"PowerEnabled", Kind::I32, int64_t{0}, nullptr, Limits{0, 1}, true},
        {"OverVoltage", Kind::F64, 33.0, nullptr, Limits{8, 33}, true},
        {"FanMode", Kind::Enum, int64_t{3}, "FanMode", {}, true},
        {"MinFailsafeTime", Kind::U32, int64_t{500}},
        {"MaxFailsafeTime", Kind::U32, int64_t{30000}},
    },
    {},
};

}  // namespace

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
