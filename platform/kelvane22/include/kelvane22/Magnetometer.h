/* Magnetometer channel class: a three-axis magnetic field in gauss. */
#ifndef KELVANE22_MAGNETOMETER_H
#define KELVANE22_MAGNETOMETER_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* magnetic_field points to three values (axis 0, 1, 2); timestamp in milliseconds. */
typedef void (*KelvaneMagnetometer_OnMagneticFieldChangeHandler)(KelvaneHandle channel, void *ctx,
                                                                 const double *magnetic_field, double timestamp);

/* This needs the address of a handle variable, since the handle used by the calls below is the
   output of this one. */
KELVANE22_API int32_t KelvaneMagnetometer_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneMagnetometer_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneMagnetometer_getDataInterval(KelvaneHandle channel, uint32_t *interval);
KELVANE22_API int32_t KelvaneMagnetometer_setDataInterval(KelvaneHandle channel, uint32_t interval);
KELVANE22_API int32_t KelvaneMagnetometer_getMaxDataInterval(KelvaneHandle channel, uint32_t *interval);
/* The vector getters fill three values: axis 0, 1, 2. */
KELVANE22_API int32_t KelvaneMagnetometer_getMaxMagneticField(KelvaneHandle channel, double *field);
/* The trigger getters write a single double, unlike the vector getters around them. Both kinds
   take a double pointer, so the compiler can't tell a scalar from an array passed by mistake. */
KELVANE22_API int32_t KelvaneMagnetometer_getMaxMagneticFieldChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvaneMagnetometer_getMinDataInterval(KelvaneHandle channel, uint32_t *interval);
/* The caller supplies the storage: pass an array such as double field[3]. The address of one
   double would let the other two values be written past its end. */
KELVANE22_API int32_t KelvaneMagnetometer_getMinMagneticField(KelvaneHandle channel, double *field);
KELVANE22_API int32_t KelvaneMagnetometer_getMinMagneticFieldChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvaneMagnetometer_getMagneticField(KelvaneHandle channel, double *field);
KELVANE22_API int32_t KelvaneMagnetometer_getMagneticFieldChangeTrigger(KelvaneHandle channel, double *trigger);
/* One number is passed for the channel, not one for each axis, so the axes can't be given
   different triggers here. */
KELVANE22_API int32_t KelvaneMagnetometer_setMagneticFieldChangeTrigger(KelvaneHandle channel, double trigger);
KELVANE22_API int32_t KelvaneMagnetometer_getAxisCount(KelvaneHandle channel, int32_t *count);
/* The field and its timestamp are fetched by separate calls, and a new sample may fall between
   them. The change handler receives both in the same call, which suits code that needs them
   paired. */
KELVANE22_API int32_t KelvaneMagnetometer_getTimestamp(KelvaneHandle channel, double *timestamp);
KELVANE22_API int32_t KelvaneMagnetometer_getHeatingEnabled(KelvaneHandle channel, int32_t *enabled);
KELVANE22_API int32_t KelvaneMagnetometer_setHeatingEnabled(KelvaneHandle channel, int32_t enabled);

/* The handler gets a pointer to the field values, not a copy, so code that needs them later should
   copy the three doubles during the call. */
KELVANE22_API int32_t KelvaneMagnetometer_setOnMagneticFieldChangeHandler(
    KelvaneHandle channel, KelvaneMagnetometer_OnMagneticFieldChangeHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
