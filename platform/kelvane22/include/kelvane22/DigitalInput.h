/* Digital input channel class. */
#ifndef KELVANE22_DIGITAL_INPUT_H
#define KELVANE22_DIGITAL_INPUT_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The new state comes with the call, so the handler doesn't need getState, which could already
   return a later one. */
typedef void (*KelvaneDigitalInput_OnStateChangeHandler)(KelvaneHandle channel, void *ctx, int32_t state);

/* Fills the caller's handle; the calls that follow delete take it by value. */
KELVANE22_API int32_t KelvaneDigitalInput_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneDigitalInput_delete(KelvaneHandle *channel);

/* Reads the state at the moment of the call; a short pulse between two polls goes unnoticed, which
   the change handler is there to avoid. */
KELVANE22_API int32_t KelvaneDigitalInput_getState(KelvaneHandle channel, int32_t *state);
KELVANE22_API int32_t KelvaneDigitalInput_getPowerSupply(KelvaneHandle channel, int32_t *power_supply);
/* Takes an integer setting, separate from the input mode below; both are int32_t, so swapped calls
   compile. */
KELVANE22_API int32_t KelvaneDigitalInput_setPowerSupply(KelvaneHandle channel, int32_t power_supply);
KELVANE22_API int32_t KelvaneDigitalInput_getInputMode(KelvaneHandle channel, int32_t *input_mode);
KELVANE22_API int32_t KelvaneDigitalInput_setInputMode(KelvaneHandle channel, int32_t input_mode);

/* Registers the function and its context in one call, so the two can't be set out of step. */
KELVANE22_API int32_t KelvaneDigitalInput_setOnStateChangeHandler(KelvaneHandle channel,
                                                                  KelvaneDigitalInput_OnStateChangeHandler handler,
                                                                  void *ctx);

#ifdef __cplusplus
}
#endif

#endif
