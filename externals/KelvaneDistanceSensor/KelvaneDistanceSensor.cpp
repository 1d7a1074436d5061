/*
 * Registers a sonar distance sensor that reports in two forms: one distance to the nearest object,
 * and the full set of echoes from a ping. Each form has both a getter and an event, so a patch may
 * poll it or let it arrive while started. The change trigger concerns the single distance only.
 */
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

// The reflections come as 8 + 8 + 1 = 17 values: distances, amplitudes, then the count. Echo 2 has
// its distance in place 2 and its amplitude in place 10, and a count of 3 means that only the
// first three places of each group hold an echo. The texts say eight in words, so they must be
// changed along with KELVANE_SONAR_REFLECTIONS if it ever changes.
const MessageRow messages[] = {
    PROPERTY(KelvaneDistanceSensor, DataInterval, "interval", "the time between data events, in milliseconds"),
    LIMIT_GETTER(KelvaneDistanceSensor, Max, DataInterval, "the highest data interval the device allows, in milliseconds"),
    LIMIT_GETTER(KelvaneDistanceSensor, Max, Distance, "the farthest distance the sensor measures, in millimetres"),
    LIMIT_GETTER(KelvaneDistanceSensor, Max, DistanceChangeTrigger,
                 "the highest distance change trigger the device allows, in millimetres"),
    LIMIT_GETTER(KelvaneDistanceSensor, Min, DataInterval, "the lowest data interval the device allows, in milliseconds"),
    LIMIT_GETTER(KelvaneDistanceSensor, Min, Distance, "the nearest distance the sensor measures, in millimetres"),
    LIMIT_GETTER(KelvaneDistanceSensor, Min, DistanceChangeTrigger,
                 "the lowest distance change trigger the device allows, in millimetres"),
    GETTER(KelvaneDistanceSensor, Distance, "the distance to the nearest object, in millimetres"),
    PROPERTY(KelvaneDistanceSensor, DistanceChangeTrigger, "trigger",
             "the distance change trigger, in millimetres: how far the distance must move before distanceChange is sent"),
    SWITCH_PROPERTY(KelvaneDistanceSensor, SonarQuietMode, "on",
             "whether the sonar pings softly (1), so that faint echoes go unheard, or at full strength (0)"),
    TUPLE_GETTER(KelvaneDistanceSensor, SonarReflections,
                 "Reports the echoes of the last ping, nearest first: eight distances in millimetres, eight "
                 "amplitudes, then how many of the eight hold an echo.",
                 Elements<KELVANE_SONAR_REFLECTIONS>, Elements<KELVANE_SONAR_REFLECTIONS>, AsIs),
};

// SonarReflectionsUpdate needs the same converters in the same order as the SonarReflections
// getter, or the event and the answer to the message would differ in layout. It comes after each
// ping, without waiting for the distance to pass the trigger.
const EventRow events[] = {
    EVENT(KelvaneDistanceSensor, DistanceChange,
          "Sent when the distance changes past the change trigger, with the distance in millimetres.")
        .also_reported_by("getDistance"),
    EVENT(KelvaneDistanceSensor, SonarReflectionsUpdate,
          "Sent after each ping with its echoes, as getSonarReflections reports them: eight distances, eight "
          "amplitudes and the count.",
          Elements<KELVANE_SONAR_REFLECTIONS>, Elements<KELVANE_SONAR_REFLECTIONS>, AsIs)
        .also_reported_by("getSonarReflections"),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(distance_sensor, messages, events);
}
