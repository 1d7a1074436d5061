/* Light sensor channel class. */
#ifndef KELVANE22_LIGHT_SENSOR_H
#define KELVANE22_LIGHT_SENSOR_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A handler must have exactly this signature. Casting a function with other parameters to this
   type compiles, but calling it through the pointer is undefined behaviour. */
typedef void (*KelvaneLightSensor_OnIlluminanceChangeHandler)(KelvaneHandle channel, void *ctx, double illuminance);

KELVANE22_API int32_t KelvaneLightSensor_create(KelvaneHandle *channel);
/* Takes the address of the handle, where the getters and setters below take the handle by value. */
KELVANE22_API int32_t KelvaneLightSensor_delete(KelvaneHandle *channel);

/* The value is written through a uint32_t pointer, so the caller's variable must be 32 bits wide;
   the return value is the result code and must not be read as the interval. */
KELVANE22_API int32_t KelvaneLightSensor_getDataInterval(KelvaneHandle channel, uint32_t *data_interval);
KELVANE22_API int32_t KelvaneLightSensor_setDataInterval(KelvaneHandle channel, uint32_t data_interval);
KELVANE22_API int32_t KelvaneLightSensor_getMaxDataInterval(KelvaneHandle channel, uint32_t *max_data_interval);
/* The illuminance limits are queried through a channel rather than defined as constants, so
   callers should read them at run time instead of building in numbers. */
KELVANE22_API int32_t KelvaneLightSensor_getMaxIlluminance(KelvaneHandle channel, double *max_illuminance);
KELVANE22_API int32_t KelvaneLightSensor_getMaxIlluminanceChangeTrigger(KelvaneHandle channel, double *max_trigger);
KELVANE22_API int32_t KelvaneLightSensor_getMinDataInterval(KelvaneHandle channel, uint32_t *min_data_interval);
KELVANE22_API int32_t KelvaneLightSensor_getMinIlluminance(KelvaneHandle channel, double *min_illuminance);
KELVANE22_API int32_t KelvaneLightSensor_getMinIlluminanceChangeTrigger(KelvaneHandle channel, double *min_trigger);
KELVANE22_API int32_t KelvaneLightSensor_getIlluminance(KelvaneHandle channel, double *illuminance);
KELVANE22_API int32_t KelvaneLightSensor_getIlluminanceChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvaneLightSensor_setIlluminanceChangeTrigger(KelvaneHandle channel, double trigger);

/* The handler and its ctx are registered together, so replacing the handler means passing the
   matching ctx again. */
KELVANE22_API int32_t KelvaneLightSensor_setOnIlluminanceChangeHandler(
    KelvaneHandle channel, KelvaneLightSensor_OnIlluminanceChangeHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
