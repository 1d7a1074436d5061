#include "channel_object.h"

#include <kelvane22/PressureSensor.h>

using namespace kelvane;

namespace {

const ChannelClass pressure_sensor{
    "KelvanePressureSensor",
    KelvanePressureSensor_create,
    KelvanePressureSensor_delete,
    ERROR_OUTLET,
    "Measure pressure",
    "Reads the pressure of a pressure sensor channel, with its limits, change trigger and data interval. While started, the channel's data events leave the left outlet.",
    {"Environment"},
};

const MessageRow messages[] = {
    QUANTITY_SENSOR_ROWS(KelvanePressureSensor, Pressure, "air pressure", "sensor", ", in kilopascals",
                         "the air pressure the sensor measures now, in kilopascals",
                         "the pressure change trigger, in kilopascals: how far the air pressure must move before pressureChange is sent"),
};

const EventRow events[] = {
    EVENT(KelvanePressureSensor, PressureChange,
          "Sent when the pressure changes past the change trigger, with the pressure in kilopascals.")
        .also_reported_by("getPressure"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(pressure_sensor, messages, events);
}
