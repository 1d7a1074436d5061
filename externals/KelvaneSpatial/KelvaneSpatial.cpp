#include "channel_object.h"

#include <kelvane22/Spatial.h>

using namespace kelvane;

namespace {

const ChannelClass spatial{
    "KelvaneSpatial",
    KelvaneSpatial_create,
    KelvaneSpatial_delete,
    ERROR_OUTLET,
    "Read a spatial sensor",
    "Reports acceleration, angular rate and magnetic field of a spatial channel together, with its data interval, fusion algorithm, heating and the zeroing of the gyroscope. While started, the channel's data events leave the left outlet.",
    {"Motion"},
};

const MessageRow messages[] = {
    PROPERTY(KelvaneSpatial, DataInterval),
    LIMITS_MAX_FIRST(KelvaneSpatial, DataInterval),
    ENUM_PROPERTY(KelvaneSpatial, Algorithm, "SpatialAlgorithm"),
    PROPERTY(KelvaneSpatial, AlgorithmMagnetometerGain),
    PROPERTY(KelvaneSpatial, HeatingEnabled),
    ACTION(KelvaneSpatial, zeroGyro),
};

const EventRow events[] = {
    EVENT(KelvaneSpatial, SpatialData, Elements<3>, Elements<3>, Elements<3>, AsIs),
    EVENT(KelvaneSpatial, AlgorithmData, Elements<4>, AsIs),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(spatial, messages, events);
}
