/* Humidity sensor channel class. */
#ifndef KELVANE22_HUMIDITY_SENSOR_H
#define KELVANE22_HUMIDITY_SENSOR_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The event passes the humidity alone, with no timestamp, so a handler that needs the time of a
   reading has to take it itself. The ctx pointer is untyped: the handler must cast it back to the
   type that was registered, as the compiler can't check this. */
typedef void (*KelvaneHumiditySensor_OnHumidityChangeHandler)(KelvaneHandle channel, void *ctx, double humidity);

/* The new handle comes back through the pointer because the return value is taken by the int32_t
   result code. */
KELVANE22_API int32_t KelvaneHumiditySensor_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneHumiditySensor_delete(KelvaneHandle *channel);

/* The interval is unsigned, so a negative argument to the setter is converted without an error: -1
   arrives as 4294967295. */
KELVANE22_API int32_t KelvaneHumiditySensor_getDataInterval(KelvaneHandle channel, uint32_t *data_interval);
KELVANE22_API int32_t KelvaneHumiditySensor_setDataInterval(KelvaneHandle channel, uint32_t data_interval);
KELVANE22_API int32_t KelvaneHumiditySensor_getMaxDataInterval(KelvaneHandle channel, uint32_t *max_data_interval);
KELVANE22_API int32_t KelvaneHumiditySensor_getMaxHumidity(KelvaneHandle channel, double *max_humidity);
/* These bounds apply to the change trigger and are separate from the bounds of the humidity
   itself, so one pair can't stand in for the other. */
KELVANE22_API int32_t KelvaneHumiditySensor_getMaxHumidityChangeTrigger(KelvaneHandle channel, double *max_trigger);
KELVANE22_API int32_t KelvaneHumiditySensor_getMinDataInterval(KelvaneHandle channel, uint32_t *min_data_interval);
KELVANE22_API int32_t KelvaneHumiditySensor_getMinHumidity(KelvaneHandle channel, double *min_humidity);
KELVANE22_API int32_t KelvaneHumiditySensor_getMinHumidityChangeTrigger(KelvaneHandle channel, double *min_trigger);
KELVANE22_API int32_t KelvaneHumiditySensor_getHumidity(KelvaneHandle channel, double *humidity);
KELVANE22_API int32_t KelvaneHumiditySensor_getHumidityChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvaneHumiditySensor_setHumidityChangeTrigger(KelvaneHandle channel, double trigger);

KELVANE22_API int32_t KelvaneHumiditySensor_setOnHumidityChangeHandler(
    KelvaneHandle channel, KelvaneHumiditySensor_OnHumidityChangeHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
