/* Accelerometer channel class: a three-axis acceleration in g. */
#ifndef KELVANE22_ACCELEROMETER_H
#define KELVANE22_ACCELEROMETER_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* acceleration points to three values (axis 0, 1, 2); timestamp in milliseconds. */
typedef void (*KelvaneAccelerometer_OnAccelerationChangeHandler)(KelvaneHandle channel, void *ctx,
                                                                 const double *acceleration, double timestamp);

/* The handle comes back through the pointer, since the return slot holds an int32_t. Apart from
   delete, the calls below take the handle by value. */
KELVANE22_API int32_t KelvaneAccelerometer_create(KelvaneHandle *channel);
/* Takes the address of the handle, so it can change the caller's variable. A copy kept elsewhere
   is out of its reach and must not be used afterwards. */
KELVANE22_API int32_t KelvaneAccelerometer_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneAccelerometer_getDataInterval(KelvaneHandle channel, uint32_t *interval);
/* The interval is unsigned: a signed -1 passed here converts to 4294967295, not to an error value. */
KELVANE22_API int32_t KelvaneAccelerometer_setDataInterval(KelvaneHandle channel, uint32_t interval);
/* Polling the time and the acceleration takes two calls, so the two may belong to different
   samples; the change handler is given both at once. */
KELVANE22_API int32_t KelvaneAccelerometer_getTimestamp(KelvaneHandle channel, double *timestamp);
KELVANE22_API int32_t KelvaneAccelerometer_getMaxDataInterval(KelvaneHandle channel, uint32_t *interval);
/* The vector getters fill three values: axis 0, 1, 2. */
KELVANE22_API int32_t KelvaneAccelerometer_getMaxAcceleration(KelvaneHandle channel, double *acceleration);
/* A trigger is one double for the channel, not one per axis, so a single variable is enough here,
   unlike for the vector getters. */
KELVANE22_API int32_t KelvaneAccelerometer_getMaxAccelerationChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvaneAccelerometer_getMinDataInterval(KelvaneHandle channel, uint32_t *interval);
KELVANE22_API int32_t KelvaneAccelerometer_getMinAcceleration(KelvaneHandle channel, double *acceleration);
KELVANE22_API int32_t KelvaneAccelerometer_getMinAccelerationChangeTrigger(KelvaneHandle channel, double *trigger);
/* Needs room for three doubles; the address of a single double would be written past its end. */
KELVANE22_API int32_t KelvaneAccelerometer_getAcceleration(KelvaneHandle channel, double *acceleration);
KELVANE22_API int32_t KelvaneAccelerometer_getAccelerationChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvaneAccelerometer_setAccelerationChangeTrigger(KelvaneHandle channel, double trigger);
/* Size the buffers of the vector getters for three values, not from this count. */
KELVANE22_API int32_t KelvaneAccelerometer_getAxisCount(KelvaneHandle channel, int32_t *count);
KELVANE22_API int32_t KelvaneAccelerometer_getHeatingEnabled(KelvaneHandle channel, int32_t *enabled);
KELVANE22_API int32_t KelvaneAccelerometer_setHeatingEnabled(KelvaneHandle channel, int32_t enabled);

/* Handler and ctx are set together, so giving the handler another ctx means passing the handler
   again. */
KELVANE22_API int32_t KelvaneAccelerometer_setOnAccelerationChangeHandler(
    KelvaneHandle channel, KelvaneAccelerometer_OnAccelerationChangeHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
