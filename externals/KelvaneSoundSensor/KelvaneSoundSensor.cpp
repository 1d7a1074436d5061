/*
 * Describes a sound sensor channel in three constant tables and passes them to
 * register_channel_class from the entry point. The first table names the object and the calls that
 * create and delete its channel, the second lists the messages it takes, and the third says how an
 * event's parameters become outgoing values. The code here keeps no changing state, so altering
 * the object's behaviour means altering a row.
 */
#include "channel_object.h"

#include <kelvane22/SoundSensor.h>

using namespace kelvane;

namespace {

const ChannelClass sound_sensor{
    "KelvaneSoundSensor",
    KelvaneSoundSensor_create,
    KelvaneSoundSensor_delete,
    ERROR_OUTLET,
    "Measure sound pressure level",
    "Reads the sound pressure level of a sound sensor channel in dB, dBA and dBC and by octave band, with its range, change trigger and data interval. While started, the channel's data events leave the left outlet.",
    {"Environment"},
};

// dB has a Max row but no Min row, because NoiseFloor gives the lower end of what the sensor
// measures. Elements<10> must agree with the ten bands, here and in the event below.
const MessageRow messages[] = {
    PROPERTY(KelvaneSoundSensor, DataInterval, "interval", "the time between data events, in milliseconds"),
    LIMIT_GETTER(KelvaneSoundSensor, Max, DataInterval, "the highest data interval the device allows, in milliseconds"),
    LIMIT_GETTER(KelvaneSoundSensor, Max, dB, "the loudest sound pressure level the sensor measures, in decibels"),
    LIMIT_GETTER(KelvaneSoundSensor, Max, SPLChangeTrigger, "the highest SPL change trigger the device allows, in decibels"),
    LIMIT_GETTER(KelvaneSoundSensor, Min, DataInterval, "the lowest data interval the device allows, in milliseconds"),
    GETTER(KelvaneSoundSensor, NoiseFloor,
           "the noise floor, in decibels: the quietest sound pressure level the sensor measures"),
    LIMIT_GETTER(KelvaneSoundSensor, Min, SPLChangeTrigger, "the lowest SPL change trigger the device allows, in decibels"),
    GETTER(KelvaneSoundSensor, dB, "the sound pressure level, unweighted, in decibels"),
    GETTER(KelvaneSoundSensor, dBA, "the sound pressure level, A-weighted as the ear hears it, in decibels"),
    GETTER(KelvaneSoundSensor, dBC, "the sound pressure level, C-weighted for loud sounds, in decibels"),
    TUPLE_GETTER(KelvaneSoundSensor, Octaves,
                 "Reports the sound pressure level in each of ten octave bands, from 31.5 Hz to 16 kHz, in decibels.",
                 Elements<10>),
    ENUM_PROPERTY(KelvaneSoundSensor, SPLRange, "SPLRange", "range",
                  "the range of sound pressure levels the sensor measures, by its loudest level"),
    PROPERTY(KelvaneSoundSensor, SPLChangeTrigger, "trigger",
             "the SPL change trigger, in decibels: how far the sound pressure level must move before SPLChange is sent"),
};

// The last arguments follow the callback's parameters in order: three single levels and an array
// of ten make the thirteen values, 3 + 10 = 13. A receiver tells the levels apart by position
// alone.
const EventRow events[] = {
    EVENT(KelvaneSoundSensor, SPLChange,
          "Sent when the sound pressure level changes past the change trigger, with thirteen levels in decibels: "
          "unweighted, A-weighted, C-weighted, then the ten octave bands from 31.5 Hz up.",
          AsIs, AsIs, AsIs, Elements<10>),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(sound_sensor, messages, events);
}
