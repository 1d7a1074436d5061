/* Stepper motor channel class. */
#ifndef KELVANE22_STEPPER_H
#define KELVANE22_STEPPER_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Drives a stepper channel through an opaque handle: a caller creates the channel, opens it with
   Kelvane_open, and then reads or sets its motion properties. Each call returns a result code and
   hands values back through a pointer, so the code has to be checked before the value is used.
   Position, velocity and stop events arrive through registered handlers. In the simulation's live
   mode these run on a library thread, so data they share with other threads needs guarding. */
typedef void (*KelvaneStepper_OnPositionChangeHandler)(KelvaneHandle channel, void *ctx, double position);
typedef void (*KelvaneStepper_OnVelocityChangeHandler)(KelvaneHandle channel, void *ctx, double velocity);
typedef void (*KelvaneStepper_OnStoppedHandler)(KelvaneHandle channel, void *ctx);

/* Every other call here takes the handle by value; only create and delete take its address. */
KELVANE22_API int32_t KelvaneStepper_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneStepper_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneStepper_getDataInterval(KelvaneHandle channel, uint32_t *interval_ms);
/* Milliseconds in an unsigned type, so a subtraction that would go below zero wraps: 500 - 1000
   gives 4294966796. */
KELVANE22_API int32_t KelvaneStepper_setDataInterval(KelvaneHandle channel, uint32_t interval_ms);
KELVANE22_API int32_t KelvaneStepper_getMinDataInterval(KelvaneHandle channel, uint32_t *interval_ms);
KELVANE22_API int32_t KelvaneStepper_getMaxDataInterval(KelvaneHandle channel, uint32_t *interval_ms);

KELVANE22_API int32_t KelvaneStepper_getHoldingCurrentLimit(KelvaneHandle channel, double *current_limit);
/* The holding current limit is a property apart from the current limit below, so setting one needs
   its own call and its own result check. */
KELVANE22_API int32_t KelvaneStepper_setHoldingCurrentLimit(KelvaneHandle channel, double current_limit);
KELVANE22_API int32_t KelvaneStepper_getCurrentLimit(KelvaneHandle channel, double *current_limit);
KELVANE22_API int32_t KelvaneStepper_setCurrentLimit(KelvaneHandle channel, double current_limit);
/* Maximum comes before minimum here, the reverse of the data interval pair above. The signatures
   match, so a swapped pair compiles without a warning. */
KELVANE22_API int32_t KelvaneStepper_getMaxCurrentLimit(KelvaneHandle channel, double *current_limit);
KELVANE22_API int32_t KelvaneStepper_getMinCurrentLimit(KelvaneHandle channel, double *current_limit);

KELVANE22_API int32_t KelvaneStepper_getPosition(KelvaneHandle channel, double *position);
KELVANE22_API int32_t KelvaneStepper_getMaxPosition(KelvaneHandle channel, double *position);
KELVANE22_API int32_t KelvaneStepper_getMinPosition(KelvaneHandle channel, double *position);
/* Takes an amount to add, not a position. The simulation counts it as an action, a call that
   neither reads nor sets a property, so there is no matching getter for the offset. */
KELVANE22_API int32_t KelvaneStepper_addPositionOffset(KelvaneHandle channel, double position_offset);
KELVANE22_API int32_t KelvaneStepper_getTargetPosition(KelvaneHandle channel, double *position);
KELVANE22_API int32_t KelvaneStepper_setTargetPosition(KelvaneHandle channel, double position);
/* Two results come from this call: the returned code, and the one given later to done. Keep ctx
   valid until done has run. In the simulation's deterministic mode, done waits for
   kvsim_complete_async, which finishes the channel's oldest pending call first. */
KELVANE22_API int32_t KelvaneStepper_setTargetPosition_async(KelvaneHandle channel, double position,
                                                             Kelvane_AsyncCallback done, void *ctx);

KELVANE22_API int32_t KelvaneStepper_getVelocityLimit(KelvaneHandle channel, double *velocity_limit);
KELVANE22_API int32_t KelvaneStepper_setVelocityLimit(KelvaneHandle channel, double velocity_limit);
KELVANE22_API int32_t KelvaneStepper_getMaxVelocityLimit(KelvaneHandle channel, double *velocity_limit);
KELVANE22_API int32_t KelvaneStepper_getMinVelocityLimit(KelvaneHandle channel, double *velocity_limit);
/* Read only, unlike the velocity limit, which has a setter. */
KELVANE22_API int32_t KelvaneStepper_getVelocity(KelvaneHandle channel, double *velocity);

KELVANE22_API int32_t KelvaneStepper_getAcceleration(KelvaneHandle channel, double *acceleration);
KELVANE22_API int32_t KelvaneStepper_setAcceleration(KelvaneHandle channel, double acceleration);
KELVANE22_API int32_t KelvaneStepper_getMaxAcceleration(KelvaneHandle channel, double *acceleration);
KELVANE22_API int32_t KelvaneStepper_getMinAcceleration(KelvaneHandle channel, double *acceleration);

KELVANE22_API int32_t KelvaneStepper_getControlMode(KelvaneHandle channel, int32_t *control_mode);
/* An enumeration value held in an int32_t; the compiler will not catch a number from some other
   enumeration. */
KELVANE22_API int32_t KelvaneStepper_setControlMode(KelvaneHandle channel, int32_t control_mode);

KELVANE22_API int32_t KelvaneStepper_getIsMoving(KelvaneHandle channel, int32_t *is_moving);
KELVANE22_API int32_t KelvaneStepper_getEngaged(KelvaneHandle channel, int32_t *engaged);
/* Engaged and is_moving are separate flags, and only engaged can be set. Both are int32_t, not
   bool, which keeps the interface plain C. */
KELVANE22_API int32_t KelvaneStepper_setEngaged(KelvaneHandle channel, int32_t engaged);

KELVANE22_API int32_t KelvaneStepper_getRescaleFactor(KelvaneHandle channel, double *rescale_factor);
KELVANE22_API int32_t KelvaneStepper_setRescaleFactor(KelvaneHandle channel, double rescale_factor);

/* These two read the bounds of the failsafe time and take only an output pointer, so neither one
   passes a time to the device. */
KELVANE22_API int32_t KelvaneStepper_getMaxFailsafeTime(KelvaneHandle channel, uint32_t *failsafe_time_ms);
KELVANE22_API int32_t KelvaneStepper_getMinFailsafeTime(KelvaneHandle channel, uint32_t *failsafe_time_ms);

KELVANE22_API int32_t KelvaneStepper_setOnPositionChangeHandler(KelvaneHandle channel,
                                                                KelvaneStepper_OnPositionChangeHandler handler,
                                                                void *ctx);
KELVANE22_API int32_t KelvaneStepper_setOnVelocityChangeHandler(KelvaneHandle channel,
                                                                KelvaneStepper_OnVelocityChangeHandler handler,
                                                                void *ctx);
/* The stopped handler gets no position, so code that needs one must read it with
   KelvaneStepper_getPosition or keep the last position event. */
KELVANE22_API int32_t KelvaneStepper_setOnStoppedHandler(KelvaneHandle channel, KelvaneStepper_OnStoppedHandler handler,
                                                         void *ctx);

#ifdef __cplusplus
}
#endif

#endif
