/* Sound sensor channel class: sound pressure levels in decibels, overall and in ten octave
 * bands. */
#ifndef KELVANE22_SOUND_SENSOR_H
#define KELVANE22_SOUND_SENSOR_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The unweighted, A-weighted and C-weighted levels, then the ten octave bands (31.5 Hz to
 * 16 kHz, lowest first); octaves is valid only during the call. */
typedef void (*KelvaneSoundSensor_OnSPLChangeHandler)(KelvaneHandle channel, void *ctx, double dB, double dBA,
                                                      double dBC, const double *octaves);

KELVANE22_API int32_t KelvaneSoundSensor_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneSoundSensor_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneSoundSensor_getDataInterval(KelvaneHandle channel, uint32_t *interval);
KELVANE22_API int32_t KelvaneSoundSensor_setDataInterval(KelvaneHandle channel, uint32_t interval);
KELVANE22_API int32_t KelvaneSoundSensor_getMaxDataInterval(KelvaneHandle channel, uint32_t *interval);
KELVANE22_API int32_t KelvaneSoundSensor_getMaxdB(KelvaneHandle channel, double *max_dB);
KELVANE22_API int32_t KelvaneSoundSensor_getMaxSPLChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvaneSoundSensor_getMinDataInterval(KelvaneHandle channel, uint32_t *interval);
KELVANE22_API int32_t KelvaneSoundSensor_getNoiseFloor(KelvaneHandle channel, double *noise_floor);
KELVANE22_API int32_t KelvaneSoundSensor_getMinSPLChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvaneSoundSensor_getdB(KelvaneHandle channel, double *dB);
KELVANE22_API int32_t KelvaneSoundSensor_getdBA(KelvaneHandle channel, double *dBA);
KELVANE22_API int32_t KelvaneSoundSensor_getdBC(KelvaneHandle channel, double *dBC);
/* Fills ten values, the octave bands lowest first. */
KELVANE22_API int32_t KelvaneSoundSensor_getOctaves(KelvaneHandle channel, double *octaves);
KELVANE22_API int32_t KelvaneSoundSensor_getSPLRange(KelvaneHandle channel, int32_t *range);
KELVANE22_API int32_t KelvaneSoundSensor_setSPLRange(KelvaneHandle channel, int32_t range);
KELVANE22_API int32_t KelvaneSoundSensor_getSPLChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvaneSoundSensor_setSPLChangeTrigger(KelvaneHandle channel, double trigger);

KELVANE22_API int32_t KelvaneSoundSensor_setOnSPLChangeHandler(KelvaneHandle channel,
                                                               KelvaneSoundSensor_OnSPLChangeHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
