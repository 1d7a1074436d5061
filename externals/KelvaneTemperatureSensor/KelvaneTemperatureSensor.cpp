/*
 * Makes a temperature sensor channel available as an object by registering its description,
 * messages and one event. The messages fall into two groups: the reading with its trigger and
 * limits, and the settings that tell the device which kind of probe is wired to the input.
 */
#include "channel_object.h"

#include <kelvane22/TemperatureSensor.h>

using namespace kelvane;

namespace {

const ChannelClass temperature_sensor{
    "KelvaneTemperatureSensor",
    KelvaneTemperatureSensor_create,
    KelvaneTemperatureSensor_delete,
    ERROR_OUTLET,
    "Measure temperature",
    "Reads the temperature of a temperature sensor channel, with its RTD and thermocouple types, wiring, limits, change trigger and data interval. While started, the channel's data events leave the left outlet.",
    {"Environment"},
};

// One macro supplies the rows for the reading and its change trigger from the texts given here.
// The three rows after it describe the probe: the two RTD settings concern a resistance
// thermometer, the last a thermocouple.
const MessageRow messages[] = {
    QUANTITY_SENSOR_ROWS(KelvaneTemperatureSensor, Temperature, "temperature", "sensor", ", in degrees Celsius",
                         "the temperature the sensor measures now, in degrees Celsius",
                         "the temperature change trigger, in degrees Celsius: how far the temperature must move before temperatureChange is sent"),
    ENUM_PROPERTY(KelvaneTemperatureSensor, RTDType, "RTDType", "type",
                  "the type of the resistance thermometer (RTD) on the input: its element and its coefficient"),
    ENUM_PROPERTY(KelvaneTemperatureSensor, RTDWireSetup, "RTDWireSetup", "setup",
                  "how many wires connect the resistance thermometer to the input: 2, 3 or 4"),
    ENUM_PROPERTY(KelvaneTemperatureSensor, ThermocoupleType, "ThermocoupleType", "type",
                  "the type of the thermocouple on the input"),
};

// The event and getTemperature report the same quantity, so their unit and wording should change
// together.
const EventRow events[] = {
    EVENT(KelvaneTemperatureSensor, TemperatureChange,
          "Sent when the temperature changes past the change trigger, with the temperature in degrees Celsius.")
        .also_reported_by("getTemperature"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(temperature_sensor, messages, events);
}
