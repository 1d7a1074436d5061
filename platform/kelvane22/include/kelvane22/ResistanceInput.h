/* Resistance input channel class. */
#ifndef KELVANE22_RESISTANCE_INPUT_H
#define KELVANE22_RESISTANCE_INPUT_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The resistance arrives as a plain double. Converting it to another quantity, such as the
   temperature of an RTD, is left to the handler. */
typedef void (*KelvaneResistanceInput_OnResistanceChangeHandler)(KelvaneHandle channel, void *ctx, double resistance);

/* Check the result code before using the handle, since a failure is reported there and not through
   the handle's type. */
KELVANE22_API int32_t KelvaneResistanceInput_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneResistanceInput_delete(KelvaneHandle *channel);

/* The data interval and the change trigger are separate settings: one is a time, the other a
   difference in resistance. */
KELVANE22_API int32_t KelvaneResistanceInput_getDataInterval(KelvaneHandle channel, uint32_t *data_interval);
KELVANE22_API int32_t KelvaneResistanceInput_setDataInterval(KelvaneHandle channel, uint32_t data_interval);
KELVANE22_API int32_t KelvaneResistanceInput_getMaxDataInterval(KelvaneHandle channel, uint32_t *max_data_interval);
KELVANE22_API int32_t KelvaneResistanceInput_getMaxResistance(KelvaneHandle channel, double *max_resistance);
/* These give the range for setResistanceChangeTrigger; the range of the measured resistance comes
   from getMaxResistance and getMinResistance. */
KELVANE22_API int32_t KelvaneResistanceInput_getMaxResistanceChangeTrigger(KelvaneHandle channel, double *max_trigger);
KELVANE22_API int32_t KelvaneResistanceInput_getMinDataInterval(KelvaneHandle channel, uint32_t *min_data_interval);
KELVANE22_API int32_t KelvaneResistanceInput_getMinResistance(KelvaneHandle channel, double *min_resistance);
KELVANE22_API int32_t KelvaneResistanceInput_getMinResistanceChangeTrigger(KelvaneHandle channel, double *min_trigger);
KELVANE22_API int32_t KelvaneResistanceInput_getResistance(KelvaneHandle channel, double *resistance);
KELVANE22_API int32_t KelvaneResistanceInput_getResistanceChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvaneResistanceInput_setResistanceChangeTrigger(KelvaneHandle channel, double trigger);
/* The wire setup is a plain int32_t code and, unlike the interval and the trigger, has no minimum
   and maximum getters. Callers should pass a defined setup value rather than a computed number. */
KELVANE22_API int32_t KelvaneResistanceInput_getRTDWireSetup(KelvaneHandle channel, int32_t *wire_setup);
KELVANE22_API int32_t KelvaneResistanceInput_setRTDWireSetup(KelvaneHandle channel, int32_t wire_setup);

/* The handler's last parameter is a double, so a function written to take a float does not match
   and must not be cast to fit. */
KELVANE22_API int32_t KelvaneResistanceInput_setOnResistanceChangeHandler(
    KelvaneHandle channel, KelvaneResistanceInput_OnResistanceChangeHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
