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
    INTEGER_GETTER(KelvaneHumiditySensor, DataInterval),
    INTEGER_SETTER(KelvaneHumiditySensor, DataInterval),
    INTEGER_GETTER(KelvaneHumiditySensor, MaxDataInterval),
    FLOAT_GETTER(KelvaneHumiditySensor, MaxHumidity),
    FLOAT_GETTER(KelvaneHumiditySensor, MaxHumidityChangeTrigger),
    INTEGER_GETTER(KelvaneHumiditySensor, MinDataInterval),
    FLOAT_GETTER(KelvaneHumiditySensor, MinHumidity),
    FLOAT_GETTER(KelvaneHumiditySensor, MinHumidityChangeTrigger),
    FLOAT_GETTER(KelvaneHumiditySensor, Humidity),
    FLOAT_GETTER(KelvaneHumiditySensor, HumidityChangeTrigger),
    FLOAT_SETTER(KelvaneHumiditySensor, HumidityChangeTrigger),
};

const EventRow events[] = {
    EVENT(KelvaneHumiditySensor, HumidityChange),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(humidity_sensor, messages, events);
}
