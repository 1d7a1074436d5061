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
    PROPERTY(KelvaneSoundSensor, DataInterval),
    GETTER(KelvaneSoundSensor, MaxDataInterval),
    GETTER(KelvaneSoundSensor, MaxdB),
    GETTER(KelvaneSoundSensor, MaxSPLChangeTrigger),
    GETTER(KelvaneSoundSensor, MinDataInterval),
    GETTER(KelvaneSoundSensor, NoiseFloor),
    GETTER(KelvaneSoundSensor, MinSPLChangeTrigger),
    GETTER(KelvaneSoundSensor, dB),
    GETTER(KelvaneSoundSensor, dBA),
    GETTER(KelvaneSoundSensor, dBC),
    TUPLE_GETTER(KelvaneSoundSensor, Octaves, Elements<10>),
    ENUM_PROPERTY(KelvaneSoundSensor, SPLRange, "SPLRange"),
    PROPERTY(KelvaneSoundSensor, SPLChangeTrigger),
};

const EventRow events[] = {
    EVENT(KelvaneSoundSensor, SPLChange, AsIs, AsIs, AsIs, Elements<10>),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(sound_sensor, messages, events);
}
