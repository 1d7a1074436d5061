#include "channel_object.h"

#include <kelvane22/PowerGuard.h>

using namespace kelvane;

namespace {

const ChannelClass power_guard{
    "KelvanePowerGuard",
    KelvanePowerGuard_create,
    KelvanePowerGuard_delete,
    ERROR_OUTLET,
    "Guard a power supply",
    "Sets the over-voltage level, fan mode and power enable of a power guard channel and reads them back. While started, the channel's data events leave the left outlet.",
    {"Inputs and outputs"},
};

const MessageRow messages[] = {
    PROPERTY(KelvanePowerGuard, PowerEnabled),
    PROPERTY(KelvanePowerGuard, OverVoltage),
    LIMITS_MAX_FIRST(KelvanePowerGuard, OverVoltage),
    ENUM_PROPERTY(KelvanePowerGuard, FanMode, "FanMode"),
    LIMITS_MAX_FIRST(KelvanePowerGuard, FailsafeTime),
};

}  // namespace

// No data events: nothing is registered after the open.
KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(power_guard, messages);
}
