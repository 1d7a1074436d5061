#include "channel_object.h"

#include <kelvane22/PHSensor.h>

using namespace kelvane;

namespace {

const ChannelClass ph_sensor{
    "KelvanePHSensor",
    KelvanePHSensor_create,
    KelvanePHSensor_delete,
    ERROR_OUTLET,
    "Measure pH",
    "Reads the pH of a pH sensor channel, with its limits, correction temperature, change trigger and data interval. While started, the channel's data events leave the left outlet.",
    {"Environment"},
};

const MessageRow messages[] = {
    QUANTITY_SENSOR_ROWS(KelvanePHSensor, PH, "pH", "sensor", "",
                         "the pH of the liquid the probe is in",
                         "the pH change trigger: how far the pH must move before PHChange is sent"),
    PROPERTY_WITH_LIMITS(KelvanePHSensor, CorrectionTemperature, "temperature",
                         "the temperature of the liquid, in degrees Celsius, that the pH reading is corrected for"),
};

const EventRow events[] = {
    EVENT(KelvanePHSensor, PHChange, "Sent when the pH changes past the change trigger, with the new pH.")
        .also_reported_by("getPH"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(ph_sensor, messages, events);
}
