// The one model behind the simulated accelerometer, gyroscope and magnetometer: a still device
// whose three-axis reading is a resting value plus the sensor's offset and a little noise,
// sampled at the data interval. A change trigger, where the class has one, holds back samples
// until an axis has moved past it; the gyroscope's zeroing removes its offset.
#pragma once

#include "../sim.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kvsim {

struct ThreeAxis {
    const char *vector;             // the reading, "Acceleration"; its limits are read as MinX/MaxX
    const char *trigger;            // "AccelerationChangeTrigger", or null: every sample is reported
    const char *event;              // "AccelerationChange"
    std::array<double, 3> rest;     // what a still, perfect sensor reads
    std::array<double, 3> offset;   // what this one adds until it is zeroed
    double noise;                   // standard deviation of each axis
    double steps;                   // resolution: readings are whole multiples of 1/steps
    Limits range;                   // of each axis
    Limits interval;                // of the data interval, in milliseconds
    uint32_t default_interval;
};

// Device state that no getter reads: set once the offset has been removed.
inline const char *const OFFSET_REMOVED = "OffsetRemoved";

// Every sample is an event of the class's vector handler type (axes, then the timestamp).
using VectorHandler = void (*)(KelvaneHandle, void *, const double *, double);

// What the sensor reads while still, before noise.
inline List still_reading(const ThreeAxis &sensor, bool offset_removed)
{
    List reading(3);
    for (size_t i = 0; i < 3; ++i)
        reading[i] = rounded(sensor.rest[i] + (offset_removed ? 0.0 : sensor.offset[i]), sensor.steps);
    return reading;
}

template <const ThreeAxis &Sensor>
void three_axis_tick(Channel &channel, Live &live)
{
    std::normal_distribution<double> noise(0.0, Sensor.noise);
    List reading = still_reading(Sensor, channel.values.count(OFFSET_REMOVED) > 0);
    for (double &axis : reading)
        axis = rounded(axis + noise(channel.random), Sensor.steps);
    if (Sensor.trigger) {
        const Value &last = channel.values[Sensor.vector];
        double moved = 0;
        for (size_t i = 0; i < 3; ++i)
            moved = std::max(moved, std::fabs(reading[i] - element<double>(last, i)));
        if (moved <= number(channel, Sensor.trigger))
            return;
    }
    double timestamp = rounded(live.now_ms - channel.opened_ms, 1000);
    channel.values[Sensor.vector] = reading;
    channel.values["Timestamp"] = timestamp;
    // The handler reads the axes through a pointer: the call keeps its own copy alive.
    live.calls.push_back([&channel, reading, timestamp] {
        call_event<VectorHandler>(channel, Sensor.event, reading.data(), timestamp);
    });
}

template <const ThreeAxis &Sensor>
SimulatedClass three_axis_model(const char *name, const Identity &identity, std::vector<const char *> actions = {})
{
    std::vector<Property> properties{
        {.name = "DataInterval", .kind = Kind::U32, .initial = int64_t{Sensor.default_interval},
         .limits = Sensor.interval, .writable = true},
        {.name = Sensor.vector, .kind = Kind::F64, .initial = still_reading(Sensor, false), .limits = Sensor.range},
        {.name = "AxisCount", .kind = Kind::I32, .initial = int64_t{3}},
        {.name = "Timestamp", .kind = Kind::F64, .initial = 0.0},
        {.name = "HeatingEnabled", .kind = Kind::I32, .initial = int64_t{0}, .limits = Limits{0, 1}, .writable = true},
    };
    if (Sensor.trigger) {
        double widest = Sensor.range.max - Sensor.range.min;
        properties.push_back({.name = Sensor.trigger, .kind = Kind::F64, .initial = 0.0, .limits = Limits{0, widest},
                              .writable = true});
    }
    return {name, identity, properties, {{Sensor.event, {Sensor.vector, "Timestamp"}, {3}}}, Sensor.default_interval,
            &three_axis_tick<Sensor>, std::move(actions)};
}

// Zeroing: the offset goes, from the reading the device last reported as well.
inline int32_t three_axis_zero(KelvaneHandle h, const char *call, const ThreeAxis &sensor)
{
    return action(h, call, show(h), [&sensor](Channel &channel) {
        if (channel.values.emplace(OFFSET_REMOVED, int64_t{1}).second) {
            Value &stored = channel.values[sensor.vector];
            List reading(3);
            for (size_t i = 0; i < 3; ++i)
                reading[i] = rounded(element<double>(stored, i) - sensor.offset[i], sensor.steps);
            stored = reading;
        }
        return 0;
    });
}

}  // namespace kvsim

// The calls every three-axis class has; `Vector` names its reading, `Event` its one event.
#define KV_THREE_AXIS(Class, Vector, Event, model)  \
    KV_CREATE_DELETE(Class, model)                  \
    KV_GET(Class, DataInterval)                     \
    KV_SET(Class, DataInterval)                     \
    KV_GET(Class, MinDataInterval)                  \
    KV_GET(Class, MaxDataInterval)                  \
    KV_GET(Class, Vector)                           \
    KV_GET(Class, Min##Vector)                      \
    KV_GET(Class, Max##Vector)                      \
    KV_GET(Class, AxisCount)                        \
    KV_GET(Class, Timestamp)                        \
    KV_GET(Class, HeatingEnabled)                   \
    KV_SET(Class, HeatingEnabled)                   \
    KV_EVENT(Class, Event)

// The change trigger of the classes that have one, with its limits.
#define KV_THREE_AXIS_TRIGGER(Class, Vector)                  \
    KV_GET(Class, Vector##ChangeTrigger)                      \
    KV_SET(Class, Vector##ChangeTrigger)                      \
    KV_GET(Class, Min##Vector##ChangeTrigger)                 \
    KV_GET(Class, Max##Vector##ChangeTrigger)
