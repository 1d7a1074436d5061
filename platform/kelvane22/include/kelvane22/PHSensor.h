/* pH sensor channel class. */
#ifndef KELVANE22_PH_SENSOR_H
#define KELVANE22_PH_SENSOR_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The event reports the pH alone. A handler that also needs the correction temperature has to ask
   for it with the channel it is given. */
typedef void (*KelvanePHSensor_OnPHChangeHandler)(KelvaneHandle channel, void *ctx, double ph);

KELVANE22_API int32_t KelvanePHSensor_create(KelvaneHandle *channel);
/* The pointer form lets the call reach the caller's own handle variable; other copies of the
   handle are out of its reach and must not be used after the delete. */
KELVANE22_API int32_t KelvanePHSensor_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvanePHSensor_getDataInterval(KelvaneHandle channel, uint32_t *data_interval);
KELVANE22_API int32_t KelvanePHSensor_setDataInterval(KelvaneHandle channel, uint32_t data_interval);
KELVANE22_API int32_t KelvanePHSensor_getMaxDataInterval(KelvaneHandle channel, uint32_t *max_data_interval);
KELVANE22_API int32_t KelvanePHSensor_getMaxPH(KelvaneHandle channel, double *max_ph);
/* These are limits for the trigger, a difference between readings, and not for a pH value as
   returned by getMaxPH and getMinPH. */
KELVANE22_API int32_t KelvanePHSensor_getMaxPHChangeTrigger(KelvaneHandle channel, double *max_trigger);
KELVANE22_API int32_t KelvanePHSensor_getMinDataInterval(KelvaneHandle channel, uint32_t *min_data_interval);
KELVANE22_API int32_t KelvanePHSensor_getMinPH(KelvaneHandle channel, double *min_ph);
KELVANE22_API int32_t KelvanePHSensor_getMinPHChangeTrigger(KelvaneHandle channel, double *min_trigger);
KELVANE22_API int32_t KelvanePHSensor_getPH(KelvaneHandle channel, double *ph);
KELVANE22_API int32_t KelvanePHSensor_getPHChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvanePHSensor_setPHChangeTrigger(KelvaneHandle channel, double trigger);
/* The correction temperature is a setting that the caller supplies and reads back, not a
   measurement with an event of its own. If the liquid's temperature changes, the caller has to set
   the new value. */
KELVANE22_API int32_t KelvanePHSensor_getCorrectionTemperature(KelvaneHandle channel, double *temperature);
KELVANE22_API int32_t KelvanePHSensor_setCorrectionTemperature(KelvaneHandle channel, double temperature);
/* The temperature has its own pair of limits, so a value can be checked against them before it is
   set. */
KELVANE22_API int32_t KelvanePHSensor_getMinCorrectionTemperature(KelvaneHandle channel, double *min_temperature);
KELVANE22_API int32_t KelvanePHSensor_getMaxCorrectionTemperature(KelvaneHandle channel, double *max_temperature);

KELVANE22_API int32_t KelvanePHSensor_setOnPHChangeHandler(
    KelvaneHandle channel, KelvanePHSensor_OnPHChangeHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
