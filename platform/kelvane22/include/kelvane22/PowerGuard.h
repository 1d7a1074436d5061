/* Power guard channel class. It reports no data events. */
#ifndef KELVANE22_POWER_GUARD_H
#define KELVANE22_POWER_GUARD_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The channel handle is returned through the pointer; the settings below need that handle, so
   creation comes first. */
KELVANE22_API int32_t KelvanePowerGuard_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvanePowerGuard_delete(KelvaneHandle *channel);

/* With no events to announce a change, code that needs the present state has to ask for it here. */
KELVANE22_API int32_t KelvanePowerGuard_getPowerEnabled(KelvaneHandle channel, int32_t *power_enabled);
KELVANE22_API int32_t KelvanePowerGuard_setPowerEnabled(KelvaneHandle channel, int32_t power_enabled);
/* The threshold is a double with its own minimum and maximum getters, which give the range to
   check a new value against. */
KELVANE22_API int32_t KelvanePowerGuard_getOverVoltage(KelvaneHandle channel, double *over_voltage);
KELVANE22_API int32_t KelvanePowerGuard_setOverVoltage(KelvaneHandle channel, double over_voltage);
KELVANE22_API int32_t KelvanePowerGuard_getMaxOverVoltage(KelvaneHandle channel, double *max_over_voltage);
KELVANE22_API int32_t KelvanePowerGuard_getMinOverVoltage(KelvaneHandle channel, double *min_over_voltage);
/* The mode travels as a plain int32_t, so the compiler accepts integers that are no valid mode. */
KELVANE22_API int32_t KelvanePowerGuard_getFanMode(KelvaneHandle channel, int32_t *fan_mode);
KELVANE22_API int32_t KelvanePowerGuard_setFanMode(KelvaneHandle channel, int32_t fan_mode);
/* Both failsafe limits are in milliseconds: a limit of 30 seconds would read as 30000. */
KELVANE22_API int32_t KelvanePowerGuard_getMaxFailsafeTime(KelvaneHandle channel, uint32_t *failsafe_time_ms);
KELVANE22_API int32_t KelvanePowerGuard_getMinFailsafeTime(KelvaneHandle channel, uint32_t *failsafe_time_ms);

#ifdef __cplusplus
}
#endif

#endif
