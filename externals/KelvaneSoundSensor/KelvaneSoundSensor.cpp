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

const MessageRow messages[] = {
    INTEGER_GETTER(KelvaneSoundSensor, DataInterval),
    INTEGER_SETTER(KelvaneSoundSensor, DataInterval),
    INTEGER_GETTER(KelvaneSoundSensor, MaxDataInterval),
    FLOAT_GETTER(KelvaneSoundSensor, MaxdB),
    FLOAT_GETTER(KelvaneSoundSensor, MaxSPLChangeTrigger),
    INTEGER_GETTER(KelvaneSoundSensor, MinDataInterval),
    FLOAT_GETTER(KelvaneSoundSensor, NoiseFloor),
    FLOAT_GETTER(KelvaneSoundSensor, MinSPLChangeTrigger),
    FLOAT_GETTER(KelvaneSoundSensor, dB),
    FLOAT_GETTER(KelvaneSoundSensor, dBA),
    FLOAT_GETTER(KelvaneSoundSensor, dBC),
    TUPLE_GETTER(KelvaneSoundSensor, Octaves, Elements<10>),
    ENUM_GETTER(KelvaneSoundSensor, SPLRange, "SPLRange"),
    ENUM_SETTER(KelvaneSoundSensor, SPLRange),
    FLOAT_GETTER(KelvaneSoundSensor, SPLChangeTrigger),
    FLOAT_SETTER(KelvaneSoundSensor, SPLChangeTrigger),
};

const EventRow events[] = {
    EVENT(KelvaneSoundSensor, SPLChange, AsIs, AsIs, AsIs, Elements<10>),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(sound_sensor, messages, events);
}
