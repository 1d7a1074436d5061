/* Brushless DC motor channel class. */
#ifndef KELVANE22_BLDC_MOTOR_H
#define KELVANE22_BLDC_MOTOR_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* This handler has the same signature as the position and velocity handlers below. Registering a
   function with the wrong setter therefore compiles, and it would then take a braking strength for
   a position or a velocity. */
typedef void (*KelvaneBLDCMotor_OnBrakingStrengthChangeHandler)(KelvaneHandle channel, void *ctx,
                                                                 double braking_strength);
/* The position arrives as a double in the same form as getPosition gives it, not as a count of
   steps since the last event. */
typedef void (*KelvaneBLDCMotor_OnPositionChangeHandler)(KelvaneHandle channel, void *ctx, double position);
/* ctx has no type, so the handler must cast it back to exactly the type of the pointer that was
   registered. */
typedef void (*KelvaneBLDCMotor_OnVelocityUpdateHandler)(KelvaneHandle channel, void *ctx, double velocity);

/* Stores the new handle in the caller's variable; the settings, readings and handlers below belong
   to the one channel that handle names. */
KELVANE22_API int32_t KelvaneBLDCMotor_create(KelvaneHandle *channel);
/* Expects the variable's address, where the other calls on an existing channel expect its value. */
KELVANE22_API int32_t KelvaneBLDCMotor_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneBLDCMotor_getDataInterval(KelvaneHandle channel, uint32_t *interval_ms);
/* Interval and rate run in opposite directions: 20 ms allows at most 50 reports a second, 100 ms
   at most 10. */
KELVANE22_API int32_t KelvaneBLDCMotor_setDataInterval(KelvaneHandle channel, uint32_t interval_ms);
/* The minimum interval is the fastest setting, not the slowest. Ask for both limits before
   choosing an interval, rather than writing a number into the caller. */
KELVANE22_API int32_t KelvaneBLDCMotor_getMinDataInterval(KelvaneHandle channel, uint32_t *interval_ms);
KELVANE22_API int32_t KelvaneBLDCMotor_getMaxDataInterval(KelvaneHandle channel, uint32_t *interval_ms);

KELVANE22_API int32_t KelvaneBLDCMotor_getAcceleration(KelvaneHandle channel, double *acceleration);
/* Sets how fast the velocity may change, not the velocity itself, which is asked for through
   setTargetVelocity. */
KELVANE22_API int32_t KelvaneBLDCMotor_setAcceleration(KelvaneHandle channel, double acceleration);
KELVANE22_API int32_t KelvaneBLDCMotor_getMaxAcceleration(KelvaneHandle channel, double *acceleration);
KELVANE22_API int32_t KelvaneBLDCMotor_getMinAcceleration(KelvaneHandle channel, double *acceleration);

/* Gives back the strength that was asked for. The strength in effect is read with
   getBrakingStrength, and the two can differ. */
KELVANE22_API int32_t KelvaneBLDCMotor_getTargetBrakingStrength(KelvaneHandle channel, double *braking_strength);
KELVANE22_API int32_t KelvaneBLDCMotor_setTargetBrakingStrength(KelvaneHandle channel, double braking_strength);
KELVANE22_API int32_t KelvaneBLDCMotor_getMaxBrakingStrength(KelvaneHandle channel, double *braking_strength);
KELVANE22_API int32_t KelvaneBLDCMotor_getMinBrakingStrength(KelvaneHandle channel, double *braking_strength);
/* A reading, with no setter of its own: a change is requested through setTargetBrakingStrength.
   Both getters share a signature, so the compiler won't notice if one is used for the other. */
KELVANE22_API int32_t KelvaneBLDCMotor_getBrakingStrength(KelvaneHandle channel, double *braking_strength);

KELVANE22_API int32_t KelvaneBLDCMotor_getTargetVelocity(KelvaneHandle channel, double *velocity);
/* Sets a goal. With an acceleration in force the motor needs time to reach it, so getVelocity
   straight after this call need not return the same number. */
KELVANE22_API int32_t KelvaneBLDCMotor_setTargetVelocity(KelvaneHandle channel, double velocity);
/* Takes the same velocity as the plain setter and adds a completion callback. What ctx points to
   must live until done has run, so a local variable of a function that returns first won't do. */
KELVANE22_API int32_t KelvaneBLDCMotor_setTargetVelocity_async(KelvaneHandle channel, double velocity,
                                                               Kelvane_AsyncCallback done, void *ctx);
KELVANE22_API int32_t KelvaneBLDCMotor_getMaxVelocity(KelvaneHandle channel, double *velocity);
KELVANE22_API int32_t KelvaneBLDCMotor_getMinVelocity(KelvaneHandle channel, double *velocity);
/* The measured side of the pair; compare it with getTargetVelocity to see whether the motor has
   arrived. */
KELVANE22_API int32_t KelvaneBLDCMotor_getVelocity(KelvaneHandle channel, double *velocity);

KELVANE22_API int32_t KelvaneBLDCMotor_getPosition(KelvaneHandle channel, double *position);
/* The position limits are doubles like the position itself and can be compared with it without
   conversion. */
KELVANE22_API int32_t KelvaneBLDCMotor_getMaxPosition(KelvaneHandle channel, double *position);
KELVANE22_API int32_t KelvaneBLDCMotor_getMinPosition(KelvaneHandle channel, double *position);

KELVANE22_API int32_t KelvaneBLDCMotor_getRescaleFactor(KelvaneHandle channel, double *rescale_factor);
/* A factor of type double, so fractions such as 0.5 reach the channel unchanged. */
KELVANE22_API int32_t KelvaneBLDCMotor_setRescaleFactor(KelvaneHandle channel, double rescale_factor);

KELVANE22_API int32_t KelvaneBLDCMotor_getStallVelocity(KelvaneHandle channel, double *stall_velocity);
/* Takes a velocity, not a time or a switch; its own range comes from the two getters below, not
   from getMinVelocity and getMaxVelocity. */
KELVANE22_API int32_t KelvaneBLDCMotor_setStallVelocity(KelvaneHandle channel, double stall_velocity);
KELVANE22_API int32_t KelvaneBLDCMotor_getMinStallVelocity(KelvaneHandle channel, double *stall_velocity);
KELVANE22_API int32_t KelvaneBLDCMotor_getMaxStallVelocity(KelvaneHandle channel, double *stall_velocity);

/* Whole milliseconds: a caller that counts in seconds must multiply first, so 1.5 s corresponds to
   1500. */
KELVANE22_API int32_t KelvaneBLDCMotor_getMaxFailsafeTime(KelvaneHandle channel, uint32_t *failsafe_time_ms);
KELVANE22_API int32_t KelvaneBLDCMotor_getMinFailsafeTime(KelvaneHandle channel, uint32_t *failsafe_time_ms);

/* Each of the three handlers has its own setter and its own ctx. They may share one context
   object, which must then outlive the last of the registrations that use it. */
KELVANE22_API int32_t KelvaneBLDCMotor_setOnBrakingStrengthChangeHandler(
    KelvaneHandle channel, KelvaneBLDCMotor_OnBrakingStrengthChangeHandler handler, void *ctx);
KELVANE22_API int32_t KelvaneBLDCMotor_setOnPositionChangeHandler(KelvaneHandle channel,
                                                                  KelvaneBLDCMotor_OnPositionChangeHandler handler,
                                                                  void *ctx);
KELVANE22_API int32_t KelvaneBLDCMotor_setOnVelocityUpdateHandler(KelvaneHandle channel,
                                                                  KelvaneBLDCMotor_OnVelocityUpdateHandler handler,
                                                                  void *ctx);

#ifdef __cplusplus
}
#endif

#endif
