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
    QUANTITY_SENSOR_ROWS(KelvaneHumiditySensor, Humidity, "relative humidity", "sensor", ", in percent",
                         "the relative humidity the sensor measures now, in percent",
                         "the humidity change trigger, in percent: how far the relative humidity must move before humidityChange is sent"),
};

const EventRow events[] = {
    EVENT(KelvaneHumiditySensor, HumidityChange,
          "Sent when the humidity changes past the change trigger, with the relative humidity in percent.")
        .also_reported_by("getHumidity"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(humidity_sensor, messages, events);
}
