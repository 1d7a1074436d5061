/*
 * Registers a voltage ratio input channel, which serves both ratio sensors and bridges such as
 * load cells. The bridge rows control power and gain, while the ratio and the sensor value are two
 * readings of the same input, each with its own getter, change trigger and event. The entry point
 * hands all the tables over in one call.
 */
#include "channel_object.h"

#include <kelvane22/VoltageRatioInput.h>

using namespace kelvane;

namespace {

const ChannelClass voltage_ratio_input{
    "KelvaneVoltageRatioInput",
    KelvaneVoltageRatioInput_create,
    KelvaneVoltageRatioInput_delete,
    ERROR_OUTLET | HUB_PORT_CAPABLE,
    "Measure a voltage ratio",
    "Reads the voltage ratio of a voltage ratio input channel, with its bridge settings, sensor type, limits, change triggers and data interval. While started, the channel's data events leave the left outlet.",
    {"Inputs and outputs"},
};

// The ratio has no unit, so neither do its limits and change trigger: 2.5 V measured on a 5 V
// supply reads 2.5 / 5 = 0.5, and a trigger of 0.01 there stands for 0.05 V.
const MessageRow messages[] = {
    SWITCH_PROPERTY(KelvaneVoltageRatioInput, BridgeEnabled, "on",
             "whether the input powers the bridge (a load cell) and measures it (1) or not (0)"),
    ENUM_PROPERTY(KelvaneVoltageRatioInput, BridgeGain, "BridgeGain", "gain", "the gain the bridge's signal is amplified by"),
    PROPERTY_WITH_LIMITS(KelvaneVoltageRatioInput, DataInterval, "interval",
                         "the time between data events, in milliseconds"),
    ENUM_PROPERTY(KelvaneVoltageRatioInput, SensorType, "VoltageRatioSensorType", "type",
                  "the type of sensor on the input, whose reading the sensor value gives"),
    GETTER(KelvaneVoltageRatioInput, SensorValue, "the reading of the sensor on the input, in the sensor's own unit"),
    GETTER(KelvaneVoltageRatioInput, VoltageRatio,
           "the voltage ratio at the input: the measured voltage over the supply voltage, from -1 to 1"),
    LIMITS(KelvaneVoltageRatioInput, VoltageRatio, "a voltage ratio reading"),
    PROPERTY_WITH_LIMITS(KelvaneVoltageRatioInput, VoltageRatioChangeTrigger, "trigger",
                         "the voltage ratio change trigger: how far the voltage ratio must move before voltageRatioChange is sent"),
    PROPERTY(KelvaneVoltageRatioInput, SensorValueChangeTrigger, "trigger",
             "the sensor value change trigger: how far the sensor value must move before sensorChange is sent"),
};

// The two events answer to different triggers. In SensorChange, AsIs passes the sensor value on
// and Unused leaves out the parameter after it, so the message carries one value, as its text
// says.
const EventRow events[] = {
    EVENT(KelvaneVoltageRatioInput, VoltageRatioChange,
          "Sent when the voltage ratio changes past the change trigger, with the new ratio.")
        .also_reported_by("getVoltageRatio"),
    EVENT(KelvaneVoltageRatioInput, SensorChange,
          "Sent when the sensor value changes past its change trigger, with the value in the sensor's own unit.", AsIs,
          Unused),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(voltage_ratio_input, messages, events);
}
