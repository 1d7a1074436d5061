// Simulated sonar distance sensor facing a room: something swings slowly to and fro in front
// of a back wall. Each ping hears the nearest object (the distance), the wall, an echo of the
// object bounced twice and a little clutter: up to eight echoes, nearest first. Quiet mode
// pings softly, so the faintest echoes go unheard.
#include "../sim.h"
#include "kelvane22/DistanceSensor.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <iterator>
#include <utility>
#include <vector>

using namespace kvsim;

namespace simulated_DistanceSensor {

namespace {

constexpr size_t SLOTS = KELVANE_SONAR_REFLECTIONS;
constexpr double BACK_WALL = 2750;   // mm
constexpr double MAX_RANGE = 5000;   // mm
constexpr double QUIET_THRESHOLD = 120;  // the faintest amplitude heard in quiet mode

struct Echo {
    double distance, amplitude;
};

// Echoes nearest first, cut to the slots there are; the slots past the count hold the marker.
void store_echoes(Channel &channel, std::vector<Echo> echoes)
{
    std::sort(echoes.begin(), echoes.end(), [](const Echo &a, const Echo &b) { return a.distance < b.distance; });
    size_t count = std::min(echoes.size(), SLOTS);
    List distances(SLOTS, KELVANE_SONAR_NO_ECHO), amplitudes(SLOTS, KELVANE_SONAR_NO_ECHO);
    for (size_t i = 0; i < count; ++i) {
        distances[i] = std::round(echoes[i].distance);
        amplitudes[i] = std::round(echoes[i].amplitude);
    }
    channel.values["SonarReflectionDistances"] = distances;
    channel.values["SonarReflectionAmplitudes"] = amplitudes;
    channel.values["SonarReflectionCount"] = static_cast<int64_t>(count);
}

struct Reflections {
    uint32_t distances[SLOTS];
    uint32_t amplitudes[SLOTS];
    uint32_t count;
};

Reflections stored_reflections(Channel &channel)
{
    Reflections r{};
    for (size_t i = 0; i < SLOTS; ++i) {
        r.distances[i] = element<uint32_t>(channel.values["SonarReflectionDistances"], i);
        r.amplitudes[i] = element<uint32_t>(channel.values["SonarReflectionAmplitudes"], i);
    }
    r.count = static_cast<uint32_t>(number(channel, "SonarReflectionCount"));
    return r;
}

// A farther echo comes back fainter.
double amplitude_at(double distance, double strength) { return strength * 1000.0 / (1000.0 + distance); }

void tick(Channel &channel, Live &live)
{
    double seconds = (live.now_ms - channel.opened_ms) / 1000.0;
    std::normal_distribution<double> noise(0.0, 2.0);
    double object = std::round(900.0 + 500.0 * std::sin(2.0 * std::numbers::pi * seconds / 10.0) + noise(channel.random));

    std::vector<Echo> echoes{{object, amplitude_at(object, 2000)}, {BACK_WALL + noise(channel.random), amplitude_at(BACK_WALL, 900)}};
    if (2 * object < MAX_RANGE)
        echoes.push_back({2 * object, amplitude_at(2 * object, 400)});
    int clutter = std::uniform_int_distribution<int>(0, 6)(channel.random);
    std::uniform_real_distribution<double> where(300.0, MAX_RANGE);
    for (int i = 0; i < clutter; ++i) {
        double at = where(channel.random);
        echoes.push_back({at, amplitude_at(at, std::uniform_real_distribution<double>(100.0, 500.0)(channel.random))});
    }
    if (number(channel, "SonarQuietMode") != 0)
        std::erase_if(echoes, [](const Echo &e) { return e.amplitude < QUIET_THRESHOLD; });
    store_echoes(channel, std::move(echoes));

    if (std::fabs(object - number(channel, "Distance")) > number(channel, "DistanceChangeTrigger")) {
        channel.values["Distance"] = static_cast<int64_t>(object);
        report<KelvaneDistanceSensor_OnDistanceChangeHandler>(live, channel, "DistanceChange", static_cast<uint32_t>(object));
    }
    // The handler reads the arrays through pointers: the call keeps its own copy alive.
    live.calls.push_back([&channel, r = stored_reflections(channel)] {
        call_event<KelvaneDistanceSensor_OnSonarReflectionsUpdateHandler>(channel, "SonarReflectionsUpdate", r.distances,
                                                                          r.amplitudes, r.count);
    });
}

List slots(std::initializer_list<double> heard)
{
    List list(heard);
    list.resize(SLOTS, KELVANE_SONAR_NO_ECHO);
    return list;
}

const SimulatedClass model{
    "DistanceSensor",
    {.channel_class = 14, .channel_class_enum = "CHANNEL_CLASS_DISTANCE_SENSOR",
     .channel_class_name = "Distance Sensor", .channel_name = "Distance Sensor", .device_class = 4,
     .device_class_name = "Sensor", .device_id = 114, .device_id_enum = "DEVICE_ID_KV_DST1",
     .device_name = "Sonar Distance Sensor", .device_sku = "KV-DST1", .device_version = 100, .serial_number = 480114},
    {
        {.name = "DataInterval", .kind = Kind::U32, .initial = int64_t{100}, .limits = Limits{100, 1000},
         .writable = true},
        {.name = "Distance", .kind = Kind::U32, .initial = int64_t{900}, .limits = Limits{40, MAX_RANGE}},
        {.name = "DistanceChangeTrigger", .kind = Kind::U32, .initial = int64_t{0}, .limits = Limits{0, MAX_RANGE},
         .writable = true},
        {.name = "SonarQuietMode", .kind = Kind::I32, .initial = int64_t{0}, .limits = Limits{0, 1}, .writable = true},
        {.name = "SonarReflectionDistances", .kind = Kind::U32, .initial = slots({900, 1800, 2750})},
        {.name = "SonarReflectionAmplitudes", .kind = Kind::U32, .initial = slots({1053, 143, 240})},
        {.name = "SonarReflectionCount", .kind = Kind::U32, .initial = int64_t{3}},
    },
    {
        {"DistanceChange", {"Distance"}, {}},
        {"SonarReflectionsUpdate", {"SonarReflectionDistances", "SonarReflectionAmplitudes", "SonarReflectionCount"},
         {static_cast<int>(SLOTS), static_cast<int>(SLOTS)}},
    },
    100,
    tick,
};

}  // namespace

KV_CREATE_DELETE(DistanceSensor, model)
KV_GET(DistanceSensor, DataInterval)
KV_SET(DistanceSensor, DataInterval)
KV_GET(DistanceSensor, MaxDataInterval)
KV_GET(DistanceSensor, MaxDistance)
KV_GET(DistanceSensor, MaxDistanceChangeTrigger)
KV_GET(DistanceSensor, MinDataInterval)
KV_GET(DistanceSensor, MinDistance)
KV_GET(DistanceSensor, MinDistanceChangeTrigger)
KV_GET(DistanceSensor, Distance)
KV_GET(DistanceSensor, DistanceChangeTrigger)
KV_SET(DistanceSensor, DistanceChangeTrigger)
KV_GET(DistanceSensor, SonarQuietMode)
KV_SET(DistanceSensor, SonarQuietMode)
KV_EVENT(DistanceSensor, DistanceChange)
KV_EVENT(DistanceSensor, SonarReflectionsUpdate)

KV_EXPORT int32_t KelvaneDistanceSensor_getSonarReflections(KelvaneHandle h, uint32_t *distances, uint32_t *amplitudes,
                                                            uint32_t *count)
{
    const char *call = "KelvaneDistanceSensor_getSonarReflections";
    std::lock_guard<std::mutex> lock(state());
    Channel *channel = find(h);
    std::string args = show(h);
    if (auto forced = forced_failure(call))
        return finish(call, args, *forced);
    if (int32_t code = check_access(channel, channel ? property(*channel->model, "SonarReflectionCount") : nullptr, false))
        return finish(call, args, code);
    if (!distances || !amplitudes || !count)
        return finish(call, args, KELVANE_EINVAL);
    Reflections r = stored_reflections(*channel);
    std::copy(std::begin(r.distances), std::end(r.distances), distances);
    std::copy(std::begin(r.amplitudes), std::end(r.amplitudes), amplitudes);
    *count = r.count;
    return finish(call, args, 0,
                  show_elements(distances, SLOTS) + ", " + show_elements(amplitudes, SLOTS) + ", " + show(*count));
}

}  // namespace simulated_DistanceSensor
