/* Voltage input channel class. */
#ifndef KELVANE22_VOLTAGE_INPUT_H
#define KELVANE22_VOLTAGE_INPUT_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reads a voltage channel in two forms: the voltage itself, and a sensor value whose meaning
   depends on the chosen sensor type. Each form has its own getter, change trigger and handler, so
   a caller who wants both must set up both. The data interval is one setting for the whole
   channel. Power supply, sensor type and voltage range are enumeration values passed as integers. */
typedef void (*KelvaneVoltageInput_OnVoltageChangeHandler)(KelvaneHandle channel, void *ctx, double voltage);
/* KelvaneUnitInfo is an incomplete type: a handler can pass the pointer on but cannot read its
   fields, copy the struct or take its size. */
typedef void (*KelvaneVoltageInput_OnSensorChangeHandler)(KelvaneHandle channel, void *ctx, double sensor_value,
                                                          const KelvaneUnitInfo *unit);

KELVANE22_API int32_t KelvaneVoltageInput_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneVoltageInput_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneVoltageInput_getDataInterval(KelvaneHandle channel, uint32_t *data_interval);
KELVANE22_API int32_t KelvaneVoltageInput_setDataInterval(KelvaneHandle channel, uint32_t data_interval);
KELVANE22_API int32_t KelvaneVoltageInput_getMinDataInterval(KelvaneHandle channel, uint32_t *min_data_interval);
KELVANE22_API int32_t KelvaneVoltageInput_getMaxDataInterval(KelvaneHandle channel, uint32_t *max_data_interval);
KELVANE22_API int32_t KelvaneVoltageInput_getPowerSupply(KelvaneHandle channel, int32_t *power_supply);
/* The supply is chosen by an enumeration value, not given in volts, so passing a voltage such as
   12 would be taken as an enumeration number. */
KELVANE22_API int32_t KelvaneVoltageInput_setPowerSupply(KelvaneHandle channel, int32_t power_supply);
KELVANE22_API int32_t KelvaneVoltageInput_getSensorType(KelvaneHandle channel, int32_t *sensor_type);
KELVANE22_API int32_t KelvaneVoltageInput_setSensorType(KelvaneHandle channel, int32_t sensor_type);
/* Unlike the sensor change event, this getter gives a bare number with no unit beside it. */
KELVANE22_API int32_t KelvaneVoltageInput_getSensorValue(KelvaneHandle channel, double *sensor_value);
KELVANE22_API int32_t KelvaneVoltageInput_getVoltage(KelvaneHandle channel, double *voltage);
KELVANE22_API int32_t KelvaneVoltageInput_getMinVoltage(KelvaneHandle channel, double *min_voltage);
KELVANE22_API int32_t KelvaneVoltageInput_getMaxVoltage(KelvaneHandle channel, double *max_voltage);
KELVANE22_API int32_t KelvaneVoltageInput_getVoltageChangeTrigger(KelvaneHandle channel, double *trigger);
/* The bounds come from the min and max trigger calls below; KELVANE_EOUTOFRANGE is the code for a
   value outside the device's limits. */
KELVANE22_API int32_t KelvaneVoltageInput_setVoltageChangeTrigger(KelvaneHandle channel, double trigger);
KELVANE22_API int32_t KelvaneVoltageInput_getMinVoltageChangeTrigger(KelvaneHandle channel, double *min_trigger);
KELVANE22_API int32_t KelvaneVoltageInput_getMaxVoltageChangeTrigger(KelvaneHandle channel, double *max_trigger);
KELVANE22_API int32_t KelvaneVoltageInput_getVoltageRange(KelvaneHandle channel, int32_t *voltage_range);
/* An enumeration value again, unlike getMinVoltage and getMaxVoltage, which report doubles. */
KELVANE22_API int32_t KelvaneVoltageInput_setVoltageRange(KelvaneHandle channel, int32_t voltage_range);
KELVANE22_API int32_t KelvaneVoltageInput_getSensorValueChangeTrigger(KelvaneHandle channel, double *trigger);
/* Separate from the voltage trigger, because a sensor value need not be on the voltage scale. */
KELVANE22_API int32_t KelvaneVoltageInput_setSensorValueChangeTrigger(KelvaneHandle channel, double trigger);

KELVANE22_API int32_t KelvaneVoltageInput_setOnVoltageChangeHandler(KelvaneHandle channel,
                                                                    KelvaneVoltageInput_OnVoltageChangeHandler handler,
                                                                    void *ctx);
/* Its handler has one more parameter than the voltage handler, so one function cannot serve both
   registrations, though both may share a ctx. */
KELVANE22_API int32_t KelvaneVoltageInput_setOnSensorChangeHandler(KelvaneHandle channel,
                                                                   KelvaneVoltageInput_OnSensorChangeHandler handler,
                                                                   void *ctx);

#ifdef __cplusplus
}
#endif

#endif
