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

const MessageRow messages[] = {
    INTEGER_GETTER(KelvaneVoltageRatioInput, BridgeEnabled),
    INTEGER_SETTER(KelvaneVoltageRatioInput, BridgeEnabled),
    ENUM_GETTER(KelvaneVoltageRatioInput, BridgeGain, "BridgeGain"),
    ENUM_SETTER(KelvaneVoltageRatioInput, BridgeGain),
    INTEGER_GETTER(KelvaneVoltageRatioInput, DataInterval),
    INTEGER_SETTER(KelvaneVoltageRatioInput, DataInterval),
    INTEGER_GETTER(KelvaneVoltageRatioInput, MinDataInterval),
    INTEGER_GETTER(KelvaneVoltageRatioInput, MaxDataInterval),
    ENUM_GETTER(KelvaneVoltageRatioInput, SensorType, "VoltageRatioSensorType"),
    ENUM_SETTER(KelvaneVoltageRatioInput, SensorType),
    FLOAT_GETTER(KelvaneVoltageRatioInput, SensorValue),
    FLOAT_GETTER(KelvaneVoltageRatioInput, VoltageRatio),
    FLOAT_GETTER(KelvaneVoltageRatioInput, MinVoltageRatio),
    FLOAT_GETTER(KelvaneVoltageRatioInput, MaxVoltageRatio),
    FLOAT_GETTER(KelvaneVoltageRatioInput, VoltageRatioChangeTrigger),
    FLOAT_SETTER(KelvaneVoltageRatioInput, VoltageRatioChangeTrigger),
    FLOAT_GETTER(KelvaneVoltageRatioInput, MinVoltageRatioChangeTrigger),
    FLOAT_GETTER(KelvaneVoltageRatioInput, MaxVoltageRatioChangeTrigger),
    FLOAT_GETTER(KelvaneVoltageRatioInput, SensorValueChangeTrigger),
    FLOAT_SETTER(KelvaneVoltageRatioInput, SensorValueChangeTrigger),
};

const EventRow events[] = {
    EVENT(KelvaneVoltageRatioInput, VoltageRatioChange),
    EVENT(KelvaneVoltageRatioInput, SensorChange, AsIs, Unused),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(voltage_ratio_input, messages, events);
}
