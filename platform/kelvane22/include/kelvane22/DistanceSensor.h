/* Distance sensor channel class: a sonar distance in millimetres, and the echoes of the last
 * ping. */
#ifndef KELVANE22_DISTANCE_SENSOR_H
#define KELVANE22_DISTANCE_SENSOR_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Sonar reflections: up to eight echoes, nearest first, as distances (mm) and amplitudes;
 * the entries from `count` on hold KELVANE_SONAR_NO_ECHO. */
#define KELVANE_SONAR_REFLECTIONS 8
/* The largest uint32_t, 4294967295, so it sorts after every real distance, but it ruins a sum or
   an average: adding 1 wraps to 0. Stop at count instead of testing for a distance of zero; with
   count 3, entries 0 to 2 are echoes and 3 to 7 hold this value. */
#define KELVANE_SONAR_NO_ECHO 0xFFFFFFFFu

/* The distance is an unsigned integer in millimetres, so fractions of a millimetre are not
   reported. */
typedef void (*KelvaneDistanceSensor_OnDistanceChangeHandler)(KelvaneHandle channel, void *ctx, uint32_t distance);
/* distances and amplitudes point to KELVANE_SONAR_REFLECTIONS values each, valid only during the call. */
typedef void (*KelvaneDistanceSensor_OnSonarReflectionsUpdateHandler)(KelvaneHandle channel, void *ctx,
                                                                      const uint32_t *distances,
                                                                      const uint32_t *amplitudes, uint32_t count);

/* Gives the handle through which both the single distance and the echoes are read. */
KELVANE22_API int32_t KelvaneDistanceSensor_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneDistanceSensor_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneDistanceSensor_getDataInterval(KelvaneHandle channel, uint32_t *interval);
/* At 100 ms, at most 10 reports a second; the smallest interval is the fastest setting. */
KELVANE22_API int32_t KelvaneDistanceSensor_setDataInterval(KelvaneHandle channel, uint32_t interval);
KELVANE22_API int32_t KelvaneDistanceSensor_getMaxDataInterval(KelvaneHandle channel, uint32_t *interval);
KELVANE22_API int32_t KelvaneDistanceSensor_getMaxDistance(KelvaneHandle channel, uint32_t *distance);
/* A trigger is a difference in millimetres and has limits of its own, apart from those of the
   distance. */
KELVANE22_API int32_t KelvaneDistanceSensor_getMaxDistanceChangeTrigger(KelvaneHandle channel, uint32_t *trigger);
KELVANE22_API int32_t KelvaneDistanceSensor_getMinDataInterval(KelvaneHandle channel, uint32_t *interval);
KELVANE22_API int32_t KelvaneDistanceSensor_getMinDistance(KelvaneHandle channel, uint32_t *distance);
KELVANE22_API int32_t KelvaneDistanceSensor_getMinDistanceChangeTrigger(KelvaneHandle channel, uint32_t *trigger);
/* Before subtracting two readings, convert them to a signed type or order them: 300 - 500 in
   uint32_t gives 4294967096, not -200. */
KELVANE22_API int32_t KelvaneDistanceSensor_getDistance(KelvaneHandle channel, uint32_t *distance);
KELVANE22_API int32_t KelvaneDistanceSensor_getDistanceChangeTrigger(KelvaneHandle channel, uint32_t *trigger);
/* A move from 500 to 520 mm is a change of 20, which is the number a trigger is set against, not
   the 520. */
KELVANE22_API int32_t KelvaneDistanceSensor_setDistanceChangeTrigger(KelvaneHandle channel, uint32_t trigger);
KELVANE22_API int32_t KelvaneDistanceSensor_getSonarQuietMode(KelvaneHandle channel, int32_t *quiet);
/* An int32_t flag, not a level or a duration. */
KELVANE22_API int32_t KelvaneDistanceSensor_setSonarQuietMode(KelvaneHandle channel, int32_t quiet);
/* distances and amplitudes each receive KELVANE_SONAR_REFLECTIONS values. */
KELVANE22_API int32_t KelvaneDistanceSensor_getSonarReflections(KelvaneHandle channel, uint32_t *distances,
                                                                uint32_t *amplitudes, uint32_t *count);

/* This setter covers the single distance; the echoes have a handler and a ctx of their own, set
   below. */
KELVANE22_API int32_t KelvaneDistanceSensor_setOnDistanceChangeHandler(
    KelvaneHandle channel, KelvaneDistanceSensor_OnDistanceChangeHandler handler, void *ctx);
/* Because the arrays end with the call, a handler that passes the echoes on must copy both arrays
   and count into storage of its own, not keep the pointers. */
KELVANE22_API int32_t KelvaneDistanceSensor_setOnSonarReflectionsUpdateHandler(
    KelvaneHandle channel, KelvaneDistanceSensor_OnSonarReflectionsUpdateHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
