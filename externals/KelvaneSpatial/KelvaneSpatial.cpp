/*
 * Registers a spatial channel from constant tables. The messages set how the device samples and
 * how it works out its orientation, while the readings themselves come back through two events,
 * one for the raw sensor values and one for the computed orientation. No row gets a reading on
 * request, so a user has to start the channel to see any.
 */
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
    PROPERTY(KelvaneSpatial, DataInterval, "interval", "the time between data events, in milliseconds"),
    LIMITS_MAX_FIRST(KelvaneSpatial, DataInterval, "the data interval, in milliseconds"),
    ENUM_PROPERTY(KelvaneSpatial, Algorithm, "SpatialAlgorithm", "algorithm",
                  "the algorithm that works out the device's orientation from its samples, or none"),
    PROPERTY(KelvaneSpatial, AlgorithmMagnetometerGain, "gain",
             "how strongly the algorithm trusts the magnetometer to correct the heading, from 0 to 1"),
    SWITCH_PROPERTY(KelvaneSpatial, HeatingEnabled, "on",
             "whether the sensors are kept warm for steadier readings in the cold (1) or not (0)"),
    ACTION(KelvaneSpatial, zeroGyro,
           "Takes the present gyroscope reading as zero on every axis, removing its drift; keep the device still "
           "meanwhile."),
};

// Elements<N> stands for an array of N numbers and AsIs for a single value. SpatialData thus sends
// 3 + 3 + 3 + 1 = 10 values and AlgorithmData 4 + 1 = 5, with the timestamp last in both.
const EventRow events[] = {
    EVENT(KelvaneSpatial, SpatialData,
          "Sent at each data interval with ten values: the acceleration on three axes in g, the angular rate in "
          "degrees per second, the magnetic field in gauss, then the timestamp in milliseconds.",
          Elements<3>, Elements<3>, Elements<3>, AsIs),
    EVENT(KelvaneSpatial, AlgorithmData,
          "Sent at each data interval while an algorithm is chosen: the orientation as a quaternion (x, y, z, w), "
          "then the timestamp in milliseconds.",
          Elements<4>, AsIs),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(spatial, messages, events);
}
