/* Spatial channel class: three three-axis vectors per sample, and the results of the motion
 * algorithm selected on the channel. */
#ifndef KELVANE22_SPATIAL_H
#define KELVANE22_SPATIAL_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* acceleration, angular_rate and magnetic_field point to three values each (x, y, z). */
typedef void (*KelvaneSpatial_OnSpatialDataHandler)(KelvaneHandle channel, void *ctx, const double *acceleration,
                                                    const double *angular_rate, const double *magnetic_field,
                                                    double timestamp);
/* quaternion points to four values (x, y, z, w). */
typedef void (*KelvaneSpatial_OnAlgorithmDataHandler)(KelvaneHandle channel, void *ctx, const double *quaternion,
                                                      double timestamp);

/* Create takes the address of a handle variable so it can fill it in; delete takes the same
   address, not the handle itself. KelvaneHandle points to an incomplete struct, so a caller cannot
   make a channel on its own. */
KELVANE22_API int32_t KelvaneSpatial_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneSpatial_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneSpatial_getDataInterval(KelvaneHandle channel, uint32_t *interval);
/* The interval is unsigned: a -1 passed here arrives as 4294967295, so check the sign before the
   call. */
KELVANE22_API int32_t KelvaneSpatial_setDataInterval(KelvaneHandle channel, uint32_t interval);
KELVANE22_API int32_t KelvaneSpatial_getMaxDataInterval(KelvaneHandle channel, uint32_t *interval);
KELVANE22_API int32_t KelvaneSpatial_getMinDataInterval(KelvaneHandle channel, uint32_t *interval);
KELVANE22_API int32_t KelvaneSpatial_getAlgorithm(KelvaneHandle channel, int32_t *algorithm);
/* The algorithm travels as a plain int32_t, so the compiler accepts any number; KELVANE_EBADVALUE
   is the result code for one outside the enumeration. */
KELVANE22_API int32_t KelvaneSpatial_setAlgorithm(KelvaneHandle channel, int32_t algorithm);
KELVANE22_API int32_t KelvaneSpatial_getAlgorithmMagnetometerGain(KelvaneHandle channel, double *gain);
KELVANE22_API int32_t KelvaneSpatial_setAlgorithmMagnetometerGain(KelvaneHandle channel, double gain);
KELVANE22_API int32_t KelvaneSpatial_getHeatingEnabled(KelvaneHandle channel, int32_t *enabled);
KELVANE22_API int32_t KelvaneSpatial_setHeatingEnabled(KelvaneHandle channel, int32_t enabled);
KELVANE22_API int32_t KelvaneSpatial_zeroGyro(KelvaneHandle channel);

/* Raw vectors and algorithm results have separate handlers, each with its own ctx, which must
   outlive the events that use it. */
KELVANE22_API int32_t KelvaneSpatial_setOnSpatialDataHandler(KelvaneHandle channel,
                                                             KelvaneSpatial_OnSpatialDataHandler handler, void *ctx);
/* The quaternion carries w last, so no rotation reads 0, 0, 0, 1; code that expects w first must
   reorder the four values. */
KELVANE22_API int32_t KelvaneSpatial_setOnAlgorithmDataHandler(KelvaneHandle channel,
                                                               KelvaneSpatial_OnAlgorithmDataHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
