/* DC motor channel class. */
#ifndef KELVANE22_DC_MOTOR_H
#define KELVANE22_DC_MOTOR_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Shares its signature with the velocity and back EMF handlers below, so the setter chosen, not
   the compiler, decides what the number means. */
typedef void (*KelvaneDCMotor_OnBrakingStrengthChangeHandler)(KelvaneHandle channel, void *ctx,
                                                               double braking_strength);
/* Reports the velocity, to be held against getTargetVelocity when a caller waits for the motor to
   arrive. */
typedef void (*KelvaneDCMotor_OnVelocityUpdateHandler)(KelvaneHandle channel, void *ctx, double velocity);
/* The value is the back EMF alone; a handler that also needs the velocity must get it by another
   call or keep it from the velocity handler. */
typedef void (*KelvaneDCMotor_OnBackEMFChangeHandler)(KelvaneHandle channel, void *ctx, double back_emf);

KELVANE22_API int32_t KelvaneDCMotor_create(KelvaneHandle *channel);
/* Works through the address of the handle, so pass the variable that create filled and not a
   temporary copy. */
KELVANE22_API int32_t KelvaneDCMotor_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneDCMotor_getDataInterval(KelvaneHandle channel, uint32_t *interval_ms);
/* In milliseconds: 50 ms corresponds to at most 20 reports a second. A negative argument would be
   converted to a very large unsigned one. */
KELVANE22_API int32_t KelvaneDCMotor_setDataInterval(KelvaneHandle channel, uint32_t interval_ms);
KELVANE22_API int32_t KelvaneDCMotor_getMinDataInterval(KelvaneHandle channel, uint32_t *interval_ms);
KELVANE22_API int32_t KelvaneDCMotor_getMaxDataInterval(KelvaneHandle channel, uint32_t *interval_ms);

KELVANE22_API int32_t KelvaneDCMotor_getCurrentLimit(KelvaneHandle channel, double *current_limit);
/* Sets a ceiling and not a goal: the motion is asked for through setTargetVelocity. */
KELVANE22_API int32_t KelvaneDCMotor_setCurrentLimit(KelvaneHandle channel, double current_limit);
KELVANE22_API int32_t KelvaneDCMotor_getMaxCurrentLimit(KelvaneHandle channel, double *current_limit);
/* The limit has a lower bound as well as an upper one, so don't assume that zero is accepted. */
KELVANE22_API int32_t KelvaneDCMotor_getMinCurrentLimit(KelvaneHandle channel, double *current_limit);

KELVANE22_API int32_t KelvaneDCMotor_getCurrentRegulatorGain(KelvaneHandle channel, double *gain);
/* The gain has its own range, given by the two getters below, and is set apart from the current
   limit; changing one call's argument doesn't stand in for the other. */
KELVANE22_API int32_t KelvaneDCMotor_setCurrentRegulatorGain(KelvaneHandle channel, double gain);
KELVANE22_API int32_t KelvaneDCMotor_getMaxCurrentRegulatorGain(KelvaneHandle channel, double *gain);
KELVANE22_API int32_t KelvaneDCMotor_getMinCurrentRegulatorGain(KelvaneHandle channel, double *gain);

KELVANE22_API int32_t KelvaneDCMotor_getTargetVelocity(KelvaneHandle channel, double *velocity);
/* Changes the goal; getVelocity gives the reading. Right after a change from 0 to 0.5 the goal is
   already 0.5 while the motor may still be speeding up. */
KELVANE22_API int32_t KelvaneDCMotor_setTargetVelocity(KelvaneHandle channel, double velocity);
/* done receives the result later, so ctx must remain valid after this call has returned. The
   int32_t returned here comes before that and doesn't replace it. */
KELVANE22_API int32_t KelvaneDCMotor_setTargetVelocity_async(KelvaneHandle channel, double velocity,
                                                             Kelvane_AsyncCallback done, void *ctx);
/* Bounds for the target velocity. The getters write through pointers of one type, so a mixed-up
   minimum and maximum would compile. */
KELVANE22_API int32_t KelvaneDCMotor_getMaxVelocity(KelvaneHandle channel, double *velocity);
KELVANE22_API int32_t KelvaneDCMotor_getMinVelocity(KelvaneHandle channel, double *velocity);

KELVANE22_API int32_t KelvaneDCMotor_getMaxAcceleration(KelvaneHandle channel, double *acceleration);
KELVANE22_API int32_t KelvaneDCMotor_getMinAcceleration(KelvaneHandle channel, double *acceleration);
KELVANE22_API int32_t KelvaneDCMotor_getAcceleration(KelvaneHandle channel, double *acceleration);
/* Governs the way from one velocity to the next, so set it before the target if the coming change
   should follow it. */
KELVANE22_API int32_t KelvaneDCMotor_setAcceleration(KelvaneHandle channel, double acceleration);

KELVANE22_API int32_t KelvaneDCMotor_getTargetBrakingStrength(KelvaneHandle channel, double *braking_strength);
/* A request, as with the velocity; the strength in effect is read through getBrakingStrength,
   further down. */
KELVANE22_API int32_t KelvaneDCMotor_setTargetBrakingStrength(KelvaneHandle channel, double braking_strength);
KELVANE22_API int32_t KelvaneDCMotor_getMaxBrakingStrength(KelvaneHandle channel, double *braking_strength);
KELVANE22_API int32_t KelvaneDCMotor_getMinBrakingStrength(KelvaneHandle channel, double *braking_strength);

KELVANE22_API int32_t KelvaneDCMotor_getBackEMFSensingState(KelvaneHandle channel, int32_t *sensing_state);
/* An int32_t state that is set apart from the reading: getBackEMF returns the voltage as a double,
   this pair the state of the sensing. */
KELVANE22_API int32_t KelvaneDCMotor_setBackEMFSensingState(KelvaneHandle channel, int32_t sensing_state);
KELVANE22_API int32_t KelvaneDCMotor_getBackEMF(KelvaneHandle channel, double *back_emf);

KELVANE22_API int32_t KelvaneDCMotor_getFanMode(KelvaneHandle channel, int32_t *fan_mode);
/* An integer mode, so a fraction in the argument is dropped by the conversion: 1.5 arrives as 1. */
KELVANE22_API int32_t KelvaneDCMotor_setFanMode(KelvaneHandle channel, int32_t fan_mode);

KELVANE22_API int32_t KelvaneDCMotor_getVelocity(KelvaneHandle channel, double *velocity);
/* The counterpart of getTargetBrakingStrength: same signature, but the value in effect instead of
   the one requested. */
KELVANE22_API int32_t KelvaneDCMotor_getBrakingStrength(KelvaneHandle channel, double *braking_strength);

/* Bounds in whole milliseconds, to be compared with a failsafe time in the same unit; 2 seconds is
   2000. */
KELVANE22_API int32_t KelvaneDCMotor_getMaxFailsafeTime(KelvaneHandle channel, uint32_t *failsafe_time_ms);
KELVANE22_API int32_t KelvaneDCMotor_getMinFailsafeTime(KelvaneHandle channel, uint32_t *failsafe_time_ms);

/* One setter for each kind of event, each with its own ctx. A shared context must outlive all
   three registrations. */
KELVANE22_API int32_t KelvaneDCMotor_setOnBrakingStrengthChangeHandler(
    KelvaneHandle channel, KelvaneDCMotor_OnBrakingStrengthChangeHandler handler, void *ctx);
KELVANE22_API int32_t KelvaneDCMotor_setOnVelocityUpdateHandler(KelvaneHandle channel,
                                                                KelvaneDCMotor_OnVelocityUpdateHandler handler,
                                                                void *ctx);
KELVANE22_API int32_t KelvaneDCMotor_setOnBackEMFChangeHandler(KelvaneHandle channel,
                                                               KelvaneDCMotor_OnBackEMFChangeHandler handler,
                                                               void *ctx);

#ifdef __cplusplus
}
#endif

#endif
