/* Capacitive touch input channel class. */
#ifndef KELVANE22_CAPACITIVE_TOUCH_H
#define KELVANE22_CAPACITIVE_TOUCH_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Carries the touch value as a double, so the handler need not call getTouchValue and risk a newer
   reading. */
typedef void (*KelvaneCapacitiveTouch_OnTouchHandler)(KelvaneHandle channel, void *ctx, double touch_value);
/* No value comes with the end of a touch. A handler that needs the last one must have kept it from
   OnTouchHandler, for instance in a shared ctx. */
typedef void (*KelvaneCapacitiveTouch_OnTouchEndHandler)(KelvaneHandle channel, void *ctx);

KELVANE22_API int32_t KelvaneCapacitiveTouch_create(KelvaneHandle *channel);
/* Takes the handle's address; other copies of the handle are not updated and must be dropped by
   their owner. */
KELVANE22_API int32_t KelvaneCapacitiveTouch_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneCapacitiveTouch_getTouchValueChangeTrigger(KelvaneHandle channel, double *trigger);
/* The trigger concerns a change in the touch value, so it is a difference between readings and not
   a level to be reached: going from 0.25 to 0.75 is a change of 0.5. */
KELVANE22_API int32_t KelvaneCapacitiveTouch_setTouchValueChangeTrigger(KelvaneHandle channel, double trigger);
KELVANE22_API int32_t KelvaneCapacitiveTouch_getMinTouchValueChangeTrigger(KelvaneHandle channel, double *min_trigger);
KELVANE22_API int32_t KelvaneCapacitiveTouch_getMaxTouchValueChangeTrigger(KelvaneHandle channel, double *max_trigger);
KELVANE22_API int32_t KelvaneCapacitiveTouch_getDataInterval(KelvaneHandle channel, uint32_t *data_interval);
/* A longer interval means fewer reports: 250 ms leaves room for at most 4 a second. */
KELVANE22_API int32_t KelvaneCapacitiveTouch_setDataInterval(KelvaneHandle channel, uint32_t data_interval);
KELVANE22_API int32_t KelvaneCapacitiveTouch_getMinDataInterval(KelvaneHandle channel, uint32_t *min_data_interval);
KELVANE22_API int32_t KelvaneCapacitiveTouch_getMaxDataInterval(KelvaneHandle channel, uint32_t *max_data_interval);
KELVANE22_API int32_t KelvaneCapacitiveTouch_getSensitivity(KelvaneHandle channel, double *sensitivity);
/* Separate from the change trigger above, with limits of its own; don't check one setting against
   the other's range. */
KELVANE22_API int32_t KelvaneCapacitiveTouch_setSensitivity(KelvaneHandle channel, double sensitivity);
KELVANE22_API int32_t KelvaneCapacitiveTouch_getMinSensitivity(KelvaneHandle channel, double *min_sensitivity);
KELVANE22_API int32_t KelvaneCapacitiveTouch_getMaxSensitivity(KelvaneHandle channel, double *max_sensitivity);
KELVANE22_API int32_t KelvaneCapacitiveTouch_getMaxTouchValue(KelvaneHandle channel, double *max_touch_value);
KELVANE22_API int32_t KelvaneCapacitiveTouch_getMinTouchValue(KelvaneHandle channel, double *min_touch_value);
KELVANE22_API int32_t KelvaneCapacitiveTouch_getTouchValue(KelvaneHandle channel, double *touch_value);
/* An int32_t flag instead of a C++ bool, which keeps the call usable from C. The strength of the
   touch comes from getTouchValue. */
KELVANE22_API int32_t KelvaneCapacitiveTouch_getIsTouched(KelvaneHandle channel, int32_t *is_touched);

/* Sets the start and value side only; the end of a touch needs the second registration below. */
KELVANE22_API int32_t KelvaneCapacitiveTouch_setOnTouchHandler(
    KelvaneHandle channel, KelvaneCapacitiveTouch_OnTouchHandler handler, void *ctx);
KELVANE22_API int32_t KelvaneCapacitiveTouch_setOnTouchEndHandler(
    KelvaneHandle channel, KelvaneCapacitiveTouch_OnTouchEndHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
