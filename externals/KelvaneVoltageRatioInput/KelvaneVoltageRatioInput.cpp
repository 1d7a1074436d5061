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
    PROPERTY(KelvaneVoltageRatioInput, BridgeEnabled),
    ENUM_PROPERTY(KelvaneVoltageRatioInput, BridgeGain, "BridgeGain"),
    PROPERTY_WITH_LIMITS(KelvaneVoltageRatioInput, DataInterval),
    ENUM_PROPERTY(KelvaneVoltageRatioInput, SensorType, "VoltageRatioSensorType"),
    GETTER(KelvaneVoltageRatioInput, SensorValue),
    GETTER(KelvaneVoltageRatioInput, VoltageRatio),
    LIMITS(KelvaneVoltageRatioInput, VoltageRatio),
    PROPERTY_WITH_LIMITS(KelvaneVoltageRatioInput, VoltageRatioChangeTrigger),
    PROPERTY(KelvaneVoltageRatioInput, SensorValueChangeTrigger),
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
