/* Pressure sensor channel class. */
#ifndef KELVANE22_PRESSURE_SENSOR_H
#define KELVANE22_PRESSURE_SENSOR_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Nothing but the new pressure comes with the event; a handler that needs the change since the
   last one must keep the earlier value itself, for instance in the object behind ctx. */
typedef void (*KelvanePressureSensor_OnPressureChangeHandler)(KelvaneHandle channel, void *ctx, double pressure);

KELVANE22_API int32_t KelvanePressureSensor_create(KelvaneHandle *channel);
/* Passing the handle itself instead of its address does not match this parameter, although the
   same handle is passed by value in the calls below. */
KELVANE22_API int32_t KelvanePressureSensor_delete(KelvaneHandle *channel);

/* Set and get use the same unsigned 32-bit type, so a value computed as a double loses its
   fraction when passed to the setter: 62.5 becomes 62. */
KELVANE22_API int32_t KelvanePressureSensor_getDataInterval(KelvaneHandle channel, uint32_t *data_interval);
KELVANE22_API int32_t KelvanePressureSensor_setDataInterval(KelvaneHandle channel, uint32_t data_interval);
KELVANE22_API int32_t KelvanePressureSensor_getMaxDataInterval(KelvaneHandle channel, uint32_t *max_data_interval);
KELVANE22_API int32_t KelvanePressureSensor_getMaxPressure(KelvaneHandle channel, double *max_pressure);
/* The largest trigger and the largest pressure are different limits, held in the same type, so
   mixing them up gives no compiler warning. */
KELVANE22_API int32_t KelvanePressureSensor_getMaxPressureChangeTrigger(KelvaneHandle channel, double *max_trigger);
KELVANE22_API int32_t KelvanePressureSensor_getMinDataInterval(KelvaneHandle channel, uint32_t *min_data_interval);
KELVANE22_API int32_t KelvanePressureSensor_getMinPressure(KelvaneHandle channel, double *min_pressure);
KELVANE22_API int32_t KelvanePressureSensor_getMinPressureChangeTrigger(KelvaneHandle channel, double *min_trigger);
KELVANE22_API int32_t KelvanePressureSensor_getPressure(KelvaneHandle channel, double *pressure);
KELVANE22_API int32_t KelvanePressureSensor_getPressureChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvanePressureSensor_setPressureChangeTrigger(KelvaneHandle channel, double trigger);

/* The ctx pointer is stored as a bare address, so the object behind it must outlive the
   registration. */
KELVANE22_API int32_t KelvanePressureSensor_setOnPressureChangeHandler(
    KelvaneHandle channel, KelvanePressureSensor_OnPressureChangeHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
