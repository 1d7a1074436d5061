/* Encoder input channel class: a quadrature count with an index channel. */
#ifndef KELVANE22_ENCODER_H
#define KELVANE22_ENCODER_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* position_change: counts since the last event (signed); time_change: milliseconds since the
 * last event; index_triggered: non-zero when the index passed since the last event. */
typedef void (*KelvaneEncoder_OnPositionChangeHandler)(KelvaneHandle channel, void *ctx, int32_t position_change,
                                                      double time_change, int32_t index_triggered);

KELVANE22_API int32_t KelvaneEncoder_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneEncoder_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneEncoder_getDataInterval(KelvaneHandle channel, uint32_t *interval_ms);
KELVANE22_API int32_t KelvaneEncoder_setDataInterval(KelvaneHandle channel, uint32_t interval_ms);
KELVANE22_API int32_t KelvaneEncoder_getMinDataInterval(KelvaneHandle channel, uint32_t *interval_ms);
KELVANE22_API int32_t KelvaneEncoder_getMaxDataInterval(KelvaneHandle channel, uint32_t *interval_ms);

/* An event is sent once the position has moved by at least this many counts. */
KELVANE22_API int32_t KelvaneEncoder_getPositionChangeTrigger(KelvaneHandle channel, uint32_t *trigger);
KELVANE22_API int32_t KelvaneEncoder_setPositionChangeTrigger(KelvaneHandle channel, uint32_t trigger);
KELVANE22_API int32_t KelvaneEncoder_getMinPositionChangeTrigger(KelvaneHandle channel, uint32_t *trigger);
KELVANE22_API int32_t KelvaneEncoder_getMaxPositionChangeTrigger(KelvaneHandle channel, uint32_t *trigger);

/* Setting the position moves the index position by the same amount: the index stays where it
 * is on the shaft. */
KELVANE22_API int32_t KelvaneEncoder_getPosition(KelvaneHandle channel, int64_t *position);
KELVANE22_API int32_t KelvaneEncoder_setPosition(KelvaneHandle channel, int64_t position);
/* The position at which the index last passed. */
KELVANE22_API int32_t KelvaneEncoder_getIndexPosition(KelvaneHandle channel, int64_t *index_position);

KELVANE22_API int32_t KelvaneEncoder_getEnabled(KelvaneHandle channel, int32_t *enabled);
KELVANE22_API int32_t KelvaneEncoder_setEnabled(KelvaneHandle channel, int32_t enabled);
KELVANE22_API int32_t KelvaneEncoder_getIOMode(KelvaneHandle channel, int32_t *io_mode);
KELVANE22_API int32_t KelvaneEncoder_setIOMode(KelvaneHandle channel, int32_t io_mode);

KELVANE22_API int32_t KelvaneEncoder_setOnPositionChangeHandler(KelvaneHandle channel,
                                                                KelvaneEncoder_OnPositionChangeHandler handler,
                                                                void *ctx);

#ifdef __cplusplus
}
#endif

#endif
