/* Voltage output channel class. It reports no data events. */
#ifndef KELVANE22_VOLTAGE_OUTPUT_H
#define KELVANE22_VOLTAGE_OUTPUT_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Sets an output voltage and reads back the channel's settings and limits. The voltage can be set
   by a call that returns its result directly or by one that reports through a callback. Enabling
   the output and choosing its range are separate calls from setting the voltage. */
KELVANE22_API int32_t KelvaneVoltageOutput_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneVoltageOutput_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneVoltageOutput_getEnabled(KelvaneHandle channel, int32_t *enabled);
KELVANE22_API int32_t KelvaneVoltageOutput_setEnabled(KelvaneHandle channel, int32_t enabled);
KELVANE22_API int32_t KelvaneVoltageOutput_getMaxVoltage(KelvaneHandle channel, double *max_voltage);
KELVANE22_API int32_t KelvaneVoltageOutput_getMinVoltage(KelvaneHandle channel, double *min_voltage);
KELVANE22_API int32_t KelvaneVoltageOutput_getVoltage(KelvaneHandle channel, double *voltage);
KELVANE22_API int32_t KelvaneVoltageOutput_setVoltage(KelvaneHandle channel, double voltage);
/* The returned code does not replace the result passed to done; handle both, and keep ctx alive
   until done runs. */
KELVANE22_API int32_t KelvaneVoltageOutput_setVoltage_async(KelvaneHandle channel, double voltage,
                                                            Kelvane_AsyncCallback done, void *ctx);
KELVANE22_API int32_t KelvaneVoltageOutput_getVoltageOutputRange(KelvaneHandle channel, int32_t *range);
/* The range is an enumeration value, not a number of volts; query the minimum and maximum voltage
   for the actual limits. */
KELVANE22_API int32_t KelvaneVoltageOutput_setVoltageOutputRange(KelvaneHandle channel, int32_t range);
KELVANE22_API int32_t KelvaneVoltageOutput_getMaxFailsafeTime(KelvaneHandle channel, uint32_t *failsafe_time_ms);
KELVANE22_API int32_t KelvaneVoltageOutput_getMinFailsafeTime(KelvaneHandle channel, uint32_t *failsafe_time_ms);

#ifdef __cplusplus
}
#endif

#endif
