#include "channel_object.h"

#include <kelvane22/HumiditySensor.h>

using namespace kelvane;

namespace {

const ChannelClass humidity_sensor{
    "KelvaneHumiditySensor",
    KelvaneHumiditySensor_create,
    KelvaneHumiditySensor_delete,
    ERROR_OUTLET,
    "Measure relative humidity",
    "Reads the relative humidity of a humidity sensor channel, with its limits, change trigger and data interval. While started, the channel's data events leave the left outlet.",
    {"Environment"},
};

const MessageRow messages[] = {
    PROPERTY(KelvaneHumiditySensor, DataInterval),
    GETTER(KelvaneHumiditySensor, MaxDataInterval),
    GETTER(KelvaneHumiditySensor, MaxHumidity),
    GETTER(KelvaneHumiditySensor, MaxHumidityChangeTrigger),
    GETTER(KelvaneHumiditySensor, MinDataInterval),
    GETTER(KelvaneHumiditySensor, MinHumidity),
    GETTER(KelvaneHumiditySensor, MinHumidityChangeTrigger),
    GETTER(KelvaneHumiditySensor, Humidity),
    PROPERTY(KelvaneHumiditySensor, HumidityChangeTrigger),
};

const EventRow events[] = {
    EVENT(KelvaneHumiditySensor, HumidityChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(humidity_sensor, messages, events);
}
