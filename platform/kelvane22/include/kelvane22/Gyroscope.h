/* Gyroscope channel class: a three-axis angular rate in degrees per second. */
#ifndef KELVANE22_GYROSCOPE_H
#define KELVANE22_GYROSCOPE_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* angular_rate points to three values (axis 0, 1, 2); timestamp in milliseconds. */
typedef void (*KelvaneGyroscope_OnAngularRateUpdateHandler)(KelvaneHandle channel, void *ctx,
                                                            const double *angular_rate, double timestamp);

KELVANE22_API int32_t KelvaneGyroscope_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneGyroscope_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneGyroscope_getDataInterval(KelvaneHandle channel, uint32_t *interval);
KELVANE22_API int32_t KelvaneGyroscope_setDataInterval(KelvaneHandle channel, uint32_t interval);
KELVANE22_API int32_t KelvaneGyroscope_getMaxDataInterval(KelvaneHandle channel, uint32_t *interval);
/* The vector getters fill three values: axis 0, 1, 2. */
KELVANE22_API int32_t KelvaneGyroscope_getMaxAngularRate(KelvaneHandle channel, double *angular_rate);
KELVANE22_API int32_t KelvaneGyroscope_getMinDataInterval(KelvaneHandle channel, uint32_t *interval);
KELVANE22_API int32_t KelvaneGyroscope_getMinAngularRate(KelvaneHandle channel, double *angular_rate);
KELVANE22_API int32_t KelvaneGyroscope_getAngularRate(KelvaneHandle channel, double *angular_rate);
KELVANE22_API int32_t KelvaneGyroscope_getAxisCount(KelvaneHandle channel, int32_t *count);
KELVANE22_API int32_t KelvaneGyroscope_getTimestamp(KelvaneHandle channel, double *timestamp);
KELVANE22_API int32_t KelvaneGyroscope_getHeatingEnabled(KelvaneHandle channel, int32_t *enabled);
KELVANE22_API int32_t KelvaneGyroscope_setHeatingEnabled(KelvaneHandle channel, int32_t enabled);
/* Takes the present reading as the gyroscope's offset at rest and removes it from then on;
 * the device must be still. */
KELVANE22_API int32_t KelvaneGyroscope_zero(KelvaneHandle channel);

KELVANE22_API int32_t KelvaneGyroscope_setOnAngularRateUpdateHandler(KelvaneHandle channel,
                                                                     KelvaneGyroscope_OnAngularRateUpdateHandler handler,
                                                                     void *ctx);

#ifdef __cplusplus
}
#endif

#endif
