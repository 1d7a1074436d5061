/* Temperature sensor channel class. */
#ifndef KELVANE22_TEMPERATURE_SENSOR_H
#define KELVANE22_TEMPERATURE_SENSOR_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reads a temperature channel either by polling the current value or by registering a handler for
   changes. The data interval and the change trigger are the two settings that bear on events, and
   each has its own minimum and maximum to query. The RTD and thermocouple settings tell the
   channel which kind of probe is wired to it. Results come back as codes, with values written
   through pointers. */
typedef void (*KelvaneTemperatureSensor_OnTemperatureChangeHandler)(KelvaneHandle channel, void *ctx,
                                                                     double temperature);

KELVANE22_API int32_t KelvaneTemperatureSensor_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneTemperatureSensor_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneTemperatureSensor_getDataInterval(KelvaneHandle channel, uint32_t *data_interval);
KELVANE22_API int32_t KelvaneTemperatureSensor_setDataInterval(KelvaneHandle channel, uint32_t data_interval);
KELVANE22_API int32_t KelvaneTemperatureSensor_getMaxDataInterval(KelvaneHandle channel, uint32_t *max_data_interval);
KELVANE22_API int32_t KelvaneTemperatureSensor_getMaxTemperature(KelvaneHandle channel, double *max_temperature);
/* This bounds the change trigger, not the temperature; both limits are doubles, so mixing it up
   with getMaxTemperature compiles. */
KELVANE22_API int32_t KelvaneTemperatureSensor_getMaxTemperatureChangeTrigger(KelvaneHandle channel, double *max_trigger);
KELVANE22_API int32_t KelvaneTemperatureSensor_getMinDataInterval(KelvaneHandle channel, uint32_t *min_data_interval);
KELVANE22_API int32_t KelvaneTemperatureSensor_getMinTemperature(KelvaneHandle channel, double *min_temperature);
KELVANE22_API int32_t KelvaneTemperatureSensor_getMinTemperatureChangeTrigger(KelvaneHandle channel, double *min_trigger);
/* KELVANE_EUNKNOWNVALUE is the code for a device that has no valid value yet, so a poll soon after
   attaching should allow for it. */
KELVANE22_API int32_t KelvaneTemperatureSensor_getTemperature(KelvaneHandle channel, double *temperature);
KELVANE22_API int32_t KelvaneTemperatureSensor_getTemperatureChangeTrigger(KelvaneHandle channel, double *trigger);
KELVANE22_API int32_t KelvaneTemperatureSensor_setTemperatureChangeTrigger(KelvaneHandle channel, double trigger);
KELVANE22_API int32_t KelvaneTemperatureSensor_getRTDType(KelvaneHandle channel, int32_t *rtd_type);
KELVANE22_API int32_t KelvaneTemperatureSensor_setRTDType(KelvaneHandle channel, int32_t rtd_type);
KELVANE22_API int32_t KelvaneTemperatureSensor_getRTDWireSetup(KelvaneHandle channel, int32_t *rtd_wire_setup);
/* RTD type, wire setup and thermocouple type are three enumerations that share int32_t, so a value
   passed to the wrong setter is not a compile error. */
KELVANE22_API int32_t KelvaneTemperatureSensor_setRTDWireSetup(KelvaneHandle channel, int32_t rtd_wire_setup);
KELVANE22_API int32_t KelvaneTemperatureSensor_getThermocoupleType(KelvaneHandle channel, int32_t *thermocouple_type);
KELVANE22_API int32_t KelvaneTemperatureSensor_setThermocoupleType(KelvaneHandle channel, int32_t thermocouple_type);

/* The ctx given here comes back as the handler's second argument, which is how a plain C callback
   reaches its caller's state. */
KELVANE22_API int32_t KelvaneTemperatureSensor_setOnTemperatureChangeHandler(
    KelvaneHandle channel, KelvaneTemperatureSensor_OnTemperatureChangeHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
