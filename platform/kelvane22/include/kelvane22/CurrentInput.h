/* Current input channel class. */
#ifndef KELVANE22_CURRENT_INPUT_H
#define KELVANE22_CURRENT_INPUT_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The current arrives as a double, and the handler finds its own state through ctx. */
typedef void (*KelvaneCurrentInput_OnCurrentChangeHandler)(KelvaneHandle channel, void *ctx, double current);

/* Returns an int32_t and writes the handle through the pointer, so the variable should be used
   only once that result has been checked. */
KELVANE22_API int32_t KelvaneCurrentInput_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneCurrentInput_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneCurrentInput_getDataInterval(KelvaneHandle channel, uint32_t *data_interval);
/* Unsigned, so a subtraction that goes below zero in the caller turns into a huge interval: 5u -
   6u is 4294967295. */
KELVANE22_API int32_t KelvaneCurrentInput_setDataInterval(KelvaneHandle channel, uint32_t data_interval);
KELVANE22_API int32_t KelvaneCurrentInput_getMinDataInterval(KelvaneHandle channel, uint32_t *min_data_interval);
KELVANE22_API int32_t KelvaneCurrentInput_getMaxDataInterval(KelvaneHandle channel, uint32_t *max_data_interval);
KELVANE22_API int32_t KelvaneCurrentInput_getMaxCurrent(KelvaneHandle channel, double *max_current);
KELVANE22_API int32_t KelvaneCurrentInput_getMaxCurrentChangeTrigger(KelvaneHandle channel, double *max_trigger);
/* Ask for the lower limit instead of assuming zero; the type is signed and allows a negative one. */
KELVANE22_API int32_t KelvaneCurrentInput_getMinCurrent(KelvaneHandle channel, double *min_current);
/* The limits of the trigger are separate from those of the current: one bounds a difference, the
   other a reading. */
KELVANE22_API int32_t KelvaneCurrentInput_getMinCurrentChangeTrigger(KelvaneHandle channel, double *min_trigger);
KELVANE22_API int32_t KelvaneCurrentInput_getCurrent(KelvaneHandle channel, double *current);
KELVANE22_API int32_t KelvaneCurrentInput_getCurrentChangeTrigger(KelvaneHandle channel, double *trigger);
/* With readings of 1.0 and 1.25 the change is 0.25; this is the kind of number the trigger is
   compared with, not the 1.25. */
KELVANE22_API int32_t KelvaneCurrentInput_setCurrentChangeTrigger(KelvaneHandle channel, double trigger);
KELVANE22_API int32_t KelvaneCurrentInput_getPowerSupply(KelvaneHandle channel, int32_t *power_supply);
/* An integer setting: a fractional argument loses its fraction in the conversion, before the call
   is made. */
KELVANE22_API int32_t KelvaneCurrentInput_setPowerSupply(KelvaneHandle channel, int32_t power_supply);

/* ctx is a bare pointer with no release function beside it, so freeing what it points to remains
   the caller's task. */
KELVANE22_API int32_t KelvaneCurrentInput_setOnCurrentChangeHandler(KelvaneHandle channel,
                                                                    KelvaneCurrentInput_OnCurrentChangeHandler handler,
                                                                    void *ctx);

#ifdef __cplusplus
}
#endif

#endif
