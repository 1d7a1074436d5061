#include "channel_object.h"

#include <kelvane22/DistanceSensor.h>

using namespace kelvane;

namespace {

const ChannelClass distance_sensor{
    "KelvaneDistanceSensor",
    KelvaneDistanceSensor_create,
    KelvaneDistanceSensor_delete,
    ERROR_OUTLET,
    "Measure a distance by sonar",
    "Reads the distance and the sonar reflections of a distance sensor channel, with its limits, change trigger, quiet mode and data interval. While started, the channel's data events leave the left outlet.",
    {"Motion", "Environment"},
};

const MessageRow messages[] = {
    PROPERTY(KelvaneDistanceSensor, DataInterval),
    GETTER(KelvaneDistanceSensor, MaxDataInterval),
    GETTER(KelvaneDistanceSensor, MaxDistance),
    GETTER(KelvaneDistanceSensor, MaxDistanceChangeTrigger),
    GETTER(KelvaneDistanceSensor, MinDataInterval),
    GETTER(KelvaneDistanceSensor, MinDistance),
    GETTER(KelvaneDistanceSensor, MinDistanceChangeTrigger),
    GETTER(KelvaneDistanceSensor, Distance),
    PROPERTY(KelvaneDistanceSensor, DistanceChangeTrigger),
    PROPERTY(KelvaneDistanceSensor, SonarQuietMode),
    TUPLE_GETTER(KelvaneDistanceSensor, SonarReflections, Elements<KELVANE_SONAR_REFLECTIONS>,
                 Elements<KELVANE_SONAR_REFLECTIONS>, AsIs),
};

const EventRow events[] = {
    EVENT(KelvaneDistanceSensor, DistanceChange),
    EVENT(KelvaneDistanceSensor, SonarReflectionsUpdate, Elements<KELVANE_SONAR_REFLECTIONS>,
          Elements<KELVANE_SONAR_REFLECTIONS>, AsIs),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(distance_sensor, messages, events);
}
