// Simulated spatial channel: a device turning slowly about its vertical axis, sampled at the
// data interval, with a gyroscope whose bias drifts until it is zeroed, and the orientation
// that the selected algorithm derives from the samples.
#include "../sim.h"
#include "kelvane22/Spatial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace kvsim;

namespace simulated_Spatial {

namespace {

// Turns the time since the channel opened into a heading and builds each sample from it, so no
// motion is stored between ticks. Each tick queues a SpatialData event and, unless the algorithm
// is ALGORITHM_NONE, an AlgorithmData event after it with the same timestamp. The orientation is
// computed from the exact heading, so noise and gyroscope bias do not reach it. What zeroGyro
// shares with the tick is the time it leaves in channel.values, from which later ticks work out
// the bias.
constexpr int32_t ALGORITHM_NONE = 1;

const EnumRegistration algorithm_enum{{"SpatialAlgorithm",
                                       {{ALGORITHM_NONE, "SPATIAL_ALGORITHM_NONE"},
                                        {2, "SPATIAL_ALGORITHM_AHRS"},
                                        {3, "SPATIAL_ALGORITHM_IMU"}}}};

// One full turn takes 2 * pi / 0.5, about 12.6 seconds.
constexpr double TURN_RATE = 0.5;               // radians per second about the vertical axis
constexpr double GYRO_DRIFT = 0.01;             // bias growth, degrees per second per second
// Growing by GYRO_DRIFT, the bias gets here after 0.5 / 0.01 = 50 seconds and then stays level.
constexpr double GYRO_DRIFT_LIMIT = 0.5;        // degrees per second
constexpr double HORIZONTAL_FIELD = 0.2;        // gauss
constexpr double VERTICAL_FIELD = -0.4;         // gauss
const char *const GYRO_ZEROED = "GyroZeroedMs"; // device state that no getter reads

void tick(Channel &channel, Live &live)
{
    std::normal_distribution<double> noise(0.0, 0.002);
    double elapsed_ms = live.now_ms - channel.opened_ms;
    double seconds = elapsed_ms / 1000.0;
    double heading = TURN_RATE * seconds;
    double since_zeroed = seconds;
    // Until zeroGyro has run there is no entry and the drift counts from the opening; find looks
    // for it without adding one, as operator[] would.
    if (auto zeroed = channel.values.find(GYRO_ZEROED); zeroed != channel.values.end())
        since_zeroed = (live.now_ms - std::get<double>(zeroed->second)) / 1000.0;
    double bias = std::min(GYRO_DRIFT * since_zeroed, GYRO_DRIFT_LIMIT);

    // Braced initialisers are evaluated left to right, so the draws from channel.random keep a
    // fixed order. Gravity shows as 1.0 on the third axis alone.
    std::array<double, 3> acceleration{noise(channel.random), noise(channel.random), 1.0 + noise(channel.random)};
    // The turn rate is converted to degrees to match the bias: 0.5 rad/s is about 28.65 degrees
    // per second.
    std::array<double, 3> angular_rate{noise(channel.random), noise(channel.random),
                                       TURN_RATE * 180.0 / std::numbers::pi + bias + noise(channel.random)};
    // The field turns against the device: heading 0 gives (0.2, 0), a quarter turn gives (0,
    // -0.2), before noise.
    std::array<double, 3> magnetic_field{HORIZONTAL_FIELD * std::cos(heading) + noise(channel.random),
                                         -HORIZONTAL_FIELD * std::sin(heading) + noise(channel.random),
                                         VERTICAL_FIELD + noise(channel.random)};
    // The arrays are captured by value because the queued call must not depend on the locals of
    // this tick.
    live.calls.push_back([&channel, acceleration, angular_rate, magnetic_field, elapsed_ms] {
        call_event<KelvaneSpatial_OnSpatialDataHandler>(channel, "SpatialData", acceleration.data(),
                                                        angular_rate.data(), magnetic_field.data(), elapsed_ms);
    });

    if (std::get<int64_t>(channel.values["Algorithm"]) == ALGORITHM_NONE)
        return;
    // A rotation about the vertical axis in x, y, z, w order, hence the half angles: half a turn
    // gives {0, 0, 1, 0}.
    std::array<double, 4> quaternion{0.0, 0.0, std::sin(heading / 2), std::cos(heading / 2)};
    live.calls.push_back([&channel, quaternion, elapsed_ms] {
        call_event<KelvaneSpatial_OnAlgorithmDataHandler>(channel, "AlgorithmData", quaternion.data(), elapsed_ms);
    });
}

// The samples are not kept as properties, so the events list no property names, just the array
// lengths: three triples, and the four quaternion parts.
const SimulatedClass model{
    "Spatial",
    {.channel_class = 6, .channel_class_enum = "CHANNEL_CLASS_SPATIAL", .channel_class_name = "Spatial",
     .channel_name = "Spatial", .device_class = 4, .device_class_name = "Sensor", .device_id = 106,
     .device_id_enum = "DEVICE_ID_KV_SPT1", .device_name = "Spatial 3/3/3", .device_sku = "KV-SPT1",
     .device_version = 120, .serial_number = 480106},
    {
        {.name = "DataInterval", .kind = Kind::U32, .initial = int64_t{250}, .limits = Limits{4, 1000},
         .writable = true},
        {.name = "Algorithm", .kind = Kind::Enum, .initial = int64_t{2}, .enum_type = "SpatialAlgorithm",
         .writable = true},
        {.name = "AlgorithmMagnetometerGain", .kind = Kind::F64, .initial = 0.005, .limits = Limits{0, 1},
         .writable = true},
        {.name = "HeatingEnabled", .kind = Kind::I32, .initial = int64_t{0}, .limits = Limits{0, 1}, .writable = true},
    },
    {
        {"SpatialData", {}, {3, 3, 3}},
        {"AlgorithmData", {}, {4}},
    },
    250,
    tick,
    {"zeroGyro"},
};

}  // namespace

KV_CREATE_DELETE(Spatial, model)
KV_GET(Spatial, DataInterval)
KV_SET(Spatial, DataInterval)
KV_GET(Spatial, MaxDataInterval)
KV_GET(Spatial, MinDataInterval)
KV_GET(Spatial, Algorithm)
KV_SET(Spatial, Algorithm)
KV_GET(Spatial, AlgorithmMagnetometerGain)
KV_SET(Spatial, AlgorithmMagnetometerGain)
KV_GET(Spatial, HeatingEnabled)
KV_SET(Spatial, HeatingEnabled)
KV_EVENT(Spatial, SpatialData)
KV_EVENT(Spatial, AlgorithmData)

KV_EXPORT int32_t KelvaneSpatial_zeroGyro(KelvaneHandle h)
{
    // The bias restarts its drift from zero.
    return action(h, "KelvaneSpatial_zeroGyro", show(h), [](Channel &channel) {
        // The tick reads this back with std::get<double>, so it must be stored as a double. A tick
        // 250 ms later has a bias of 0.0025 degrees per second; the heading is not touched.
        channel.values[GYRO_ZEROED] = now_ms();
        return 0;
    });
}

}  // namespace simulated_Spatial
