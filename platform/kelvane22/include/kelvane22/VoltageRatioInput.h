/* Voltage ratio input channel class: a ratiometric or bridge input. */
#ifndef KELVANE22_VOLTAGE_RATIO_INPUT_H
#define KELVANE22_VOLTAGE_RATIO_INPUT_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reads a ratio channel as a plain ratio or as a sensor value interpreted by the selected sensor
   type, each with its own trigger and handler. Bridge enable and bridge gain are further settings
   for inputs wired as a bridge. Values can be polled through the getters or received as events,
   and the data interval is set once for the channel. */
typedef void (*KelvaneVoltageRatioInput_OnVoltageRatioChangeHandler)(KelvaneHandle channel, void *ctx,
                                                                     double voltage_ratio);
/* The same parameter list as the voltage input's sensor handler, so one function can serve both
   classes; it must then tell them apart by channel or ctx. */
typedef void (*KelvaneVoltageRatioInput_OnSensorChangeHandler)(KelvaneHandle channel, void *ctx, double sensor_value,
                                                               const KelvaneUnitInfo *unit);

/* Delete receives the variable's address; other copies of the handle are out of its reach and must
   not be used afterwards. */
KELVANE22_API int32_t KelvaneVoltageRatioInput_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneVoltageRatioInput_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneVoltageRatioInput_getBridgeEnabled(KelvaneHandle channel, int32_t *bridge_enabled);
/* An int32_t flag; the getter writes a full 32 bits, so a one-byte bool must not be passed by
   pointer cast. */
KELVANE22_API int32_t KelvaneVoltageRatioInput_setBridgeEnabled(KelvaneHandle channel, int32_t bridge_enabled);
KELVANE22_API int32_t KelvaneVoltageRatioInput_getBridgeGain(KelvaneHandle channel, int32_t *bridge_gain);
/* The gain is an integer and not a double: a fractional argument such as 1.5 is converted to 1
   without an error. */
KELVANE22_API int32_t KelvaneVoltageRatioInput_setBridgeGain(KelvaneHandle channel, int32_t bridge_gain);
KELVANE22_API int32_t KelvaneVoltageRatioInput_getDataInterval(KelvaneHandle channel, uint32_t *data_interval);
KELVANE22_API int32_t KelvaneVoltageRatioInput_setDataInterval(KelvaneHandle channel, uint32_t data_interval);
KELVANE22_API int32_t KelvaneVoltageRatioInput_getMinDataInterval(KelvaneHandle channel, uint32_t *min_data_interval);
/* Minimum and maximum describe the interval, so the minimum interval corresponds to the highest
   data rate: 10 ms between samples is 100 a second, 1000 ms is one. */
KELVANE22_API int32_t KelvaneVoltageRatioInput_getMaxDataInterval(KelvaneHandle channel, uint32_t *max_data_interval);
KELVANE22_API int32_t KelvaneVoltageRatioInput_getSensorType(KelvaneHandle channel, int32_t *sensor_type);
KELVANE22_API int32_t KelvaneVoltageRatioInput_setSensorType(KelvaneHandle channel, int32_t sensor_type);
KELVANE22_API int32_t KelvaneVoltageRatioInput_getSensorValue(KelvaneHandle channel, double *sensor_value);
/* A ratio has no unit, so it is not interchangeable with a voltage from the voltage input class,
   though both are doubles. */
KELVANE22_API int32_t KelvaneVoltageRatioInput_getVoltageRatio(KelvaneHandle channel, double *voltage_ratio);
KELVANE22_API int32_t KelvaneVoltageRatioInput_getMinVoltageRatio(KelvaneHandle channel, double *min_voltage_ratio);
KELVANE22_API int32_t KelvaneVoltageRatioInput_getMaxVoltageRatio(KelvaneHandle channel, double *max_voltage_ratio);
KELVANE22_API int32_t KelvaneVoltageRatioInput_getVoltageRatioChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvaneVoltageRatioInput_setVoltageRatioChangeTrigger(KelvaneHandle channel, double trigger);
/* Together with the maximum below, this gives the limits for the ratio trigger only, not for the
   sensor value trigger. */
KELVANE22_API int32_t KelvaneVoltageRatioInput_getMinVoltageRatioChangeTrigger(KelvaneHandle channel,
                                                                               double *min_trigger);
KELVANE22_API int32_t KelvaneVoltageRatioInput_getMaxVoltageRatioChangeTrigger(KelvaneHandle channel,
                                                                               double *max_trigger);
KELVANE22_API int32_t KelvaneVoltageRatioInput_getSensorValueChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvaneVoltageRatioInput_setSensorValueChangeTrigger(KelvaneHandle channel, double trigger);

/* In the simulation's stepped mode the events come on the thread that calls kvsim_step, within
   that call; in live mode they come from the library's thread. */
KELVANE22_API int32_t KelvaneVoltageRatioInput_setOnVoltageRatioChangeHandler(
    KelvaneHandle channel, KelvaneVoltageRatioInput_OnVoltageRatioChangeHandler handler, void *ctx);
/* Registers apart from the ratio handler, with a ctx of its own, so replacing one handler takes a
   call for that one alone. */
KELVANE22_API int32_t KelvaneVoltageRatioInput_setOnSensorChangeHandler(
    KelvaneHandle channel, KelvaneVoltageRatioInput_OnSensorChangeHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
