/* Digital output channel class. It reports no data events. */
#ifndef KELVANE22_DIGITAL_OUTPUT_H
#define KELVANE22_DIGITAL_OUTPUT_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

KELVANE22_API int32_t KelvaneDigitalOutput_create(KelvaneHandle *channel);
/* Needs the variable's address, unlike the setters below; copies of the handle must not be used
   after it. */
KELVANE22_API int32_t KelvaneDigitalOutput_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneDigitalOutput_getDutyCycle(KelvaneHandle channel, double *duty_cycle);
/* The duty cycle is a fraction-capable double, whereas setState takes an integer; use this one for
   values between off and on. */
KELVANE22_API int32_t KelvaneDigitalOutput_setDutyCycle(KelvaneHandle channel, double duty_cycle);
/* The value goes by copy, so the caller's variable may change at once, but what ctx points to must
   last until done has run. */
KELVANE22_API int32_t KelvaneDigitalOutput_setDutyCycle_async(KelvaneHandle channel, double duty_cycle,
                                                              Kelvane_AsyncCallback done, void *ctx);
/* Compare a requested duty cycle with both limits before sending it. */
KELVANE22_API int32_t KelvaneDigitalOutput_getMaxDutyCycle(KelvaneHandle channel, double *duty_cycle);
KELVANE22_API int32_t KelvaneDigitalOutput_getMinDutyCycle(KelvaneHandle channel, double *duty_cycle);

KELVANE22_API int32_t KelvaneDigitalOutput_getLEDCurrentLimit(KelvaneHandle channel, double *current_limit);
/* A limit with a range of its own, read through the two getters that follow the async form. */
KELVANE22_API int32_t KelvaneDigitalOutput_setLEDCurrentLimit(KelvaneHandle channel, double current_limit);
/* Three settings have an _async form: duty cycle, LED current limit and state. Several requests
   can be under way together, so give each a ctx that tells them apart. */
KELVANE22_API int32_t KelvaneDigitalOutput_setLEDCurrentLimit_async(KelvaneHandle channel, double current_limit,
                                                                    Kelvane_AsyncCallback done, void *ctx);
KELVANE22_API int32_t KelvaneDigitalOutput_getMinLEDCurrentLimit(KelvaneHandle channel, double *current_limit);
KELVANE22_API int32_t KelvaneDigitalOutput_getMaxLEDCurrentLimit(KelvaneHandle channel, double *current_limit);

KELVANE22_API int32_t KelvaneDigitalOutput_getLEDForwardVoltage(KelvaneHandle channel, int32_t *forward_voltage);
/* An int32_t despite the name: 3.2 would be cut to 3 by the conversion before the call, so don't
   pass a measured voltage. */
KELVANE22_API int32_t KelvaneDigitalOutput_setLEDForwardVoltage(KelvaneHandle channel, int32_t forward_voltage);

KELVANE22_API int32_t KelvaneDigitalOutput_getState(KelvaneHandle channel, int32_t *state);
/* An integer state: a duty cycle of 0.5 passed here by mistake converts to 0. */
KELVANE22_API int32_t KelvaneDigitalOutput_setState(KelvaneHandle channel, int32_t state);
/* Differs from setDutyCycle_async in the type of the value only, so a double passed here is
   converted without an error. */
KELVANE22_API int32_t KelvaneDigitalOutput_setState_async(KelvaneHandle channel, int32_t state,
                                                          Kelvane_AsyncCallback done, void *ctx);

/* Unsigned whole milliseconds, the longest and the shortest failsafe time. */
KELVANE22_API int32_t KelvaneDigitalOutput_getMaxFailsafeTime(KelvaneHandle channel, uint32_t *failsafe_time_ms);
KELVANE22_API int32_t KelvaneDigitalOutput_getMinFailsafeTime(KelvaneHandle channel, uint32_t *failsafe_time_ms);

KELVANE22_API int32_t KelvaneDigitalOutput_getFrequency(KelvaneHandle channel, double *frequency);
/* Sets how often the cycle repeats, not how long the output is on within it: at 100 Hz a cycle
   lasts 10 ms, and a duty cycle of 0.25 is on for 2.5 ms of it. */
KELVANE22_API int32_t KelvaneDigitalOutput_setFrequency(KelvaneHandle channel, double frequency);
KELVANE22_API int32_t KelvaneDigitalOutput_getMaxFrequency(KelvaneHandle channel, double *frequency);
KELVANE22_API int32_t KelvaneDigitalOutput_getMinFrequency(KelvaneHandle channel, double *frequency);

#ifdef __cplusplus
}
#endif

#endif
