/* GPS receiver channel class. Positions are in degrees (north and east positive) with the
 * altitude in metres above sea level; the heading is in degrees clockwise from true north and
 * the velocity in kilometres per hour over ground. Without a position fix the position,
 * heading and velocity getters refuse with KELVANE_EUNKNOWNVALUE. */
#ifndef KELVANE22_GPS_H
#define KELVANE22_GPS_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*KelvaneGPS_OnPositionChangeHandler)(KelvaneHandle channel, void *ctx, double latitude, double longitude,
                                                   double altitude);
typedef void (*KelvaneGPS_OnHeadingChangeHandler)(KelvaneHandle channel, void *ctx, double heading, double velocity);
/* The fix state: 1 while the receiver has a position fix, 0 without one. */
typedef void (*KelvaneGPS_OnPositionFixStateChangeHandler)(KelvaneHandle channel, void *ctx, int32_t position_fix_state);

KELVANE22_API int32_t KelvaneGPS_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneGPS_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneGPS_getAltitude(KelvaneHandle channel, double *altitude);
KELVANE22_API int32_t KelvaneGPS_getHeading(KelvaneHandle channel, double *heading);
KELVANE22_API int32_t KelvaneGPS_getLatitude(KelvaneHandle channel, double *latitude);
KELVANE22_API int32_t KelvaneGPS_getLongitude(KelvaneHandle channel, double *longitude);
KELVANE22_API int32_t KelvaneGPS_getPositionFixState(KelvaneHandle channel, int32_t *position_fix_state);
KELVANE22_API int32_t KelvaneGPS_getVelocity(KelvaneHandle channel, double *velocity);

KELVANE22_API int32_t KelvaneGPS_setOnPositionChangeHandler(KelvaneHandle channel,
                                                            KelvaneGPS_OnPositionChangeHandler handler, void *ctx);
KELVANE22_API int32_t KelvaneGPS_setOnHeadingChangeHandler(KelvaneHandle channel, KelvaneGPS_OnHeadingChangeHandler handler,
                                                           void *ctx);
KELVANE22_API int32_t KelvaneGPS_setOnPositionFixStateChangeHandler(KelvaneHandle channel,
                                                                    KelvaneGPS_OnPositionFixStateChangeHandler handler,
                                                                    void *ctx);

#ifdef __cplusplus
}
#endif

#endif
