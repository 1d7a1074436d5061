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
    SWITCH_PROPERTY(KelvanePowerGuard, PowerEnabled, "on", "whether the guard passes power on to its output (1) or not (0)"),
    PROPERTY(KelvanePowerGuard, OverVoltage, "voltage",
             "the over-voltage threshold: the supply voltage, in volts, above which the guard cuts the power"),
    LIMITS_MAX_FIRST(KelvanePowerGuard, OverVoltage, "the over-voltage threshold, in volts"),
    ENUM_PROPERTY(KelvanePowerGuard, FanMode, "FanMode", "mode", "the mode of the guard's cooling fan"),
    UNREAD_LIMITS_MAX_FIRST(KelvanePowerGuard, FailsafeTime, "the failsafe time, in milliseconds: how long the device waits to hear from the computer before it falls back to a safe state"),
};

}  // namespace

// No data events: nothing is registered after the open.
KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(power_guard, messages);
}
