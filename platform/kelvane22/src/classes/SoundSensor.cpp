// Simulated sound sensor in a room: a background level that swells and fades, with now and
// then a louder burst. The ten octave bands follow the level with the spectrum of room
// noise; the overall levels are the bands summed by energy, unweighted, A- and C-weighted.
#include "../sim.h"
#include "kelvane22/SoundSensor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

using namespace kvsim;

namespace simulated_SoundSensor {

namespace {

enum Range : int32_t { RANGE_102DB = 1, RANGE_82DB = 2 };

const EnumRegistration spl_range_enum{{"SPLRange", {{RANGE_102DB, "SPL_RANGE_102dB"}, {RANGE_82DB, "SPL_RANGE_82dB"}}}};

constexpr size_t BANDS = 10;  // 31.5 Hz to 16 kHz
// Room noise, each band relative to the background level, and the weightings at the band centres.
constexpr std::array<double, BANDS> room_spectrum{-4, -2, 0, -1, -3, -5, -8, -12, -17, -24};
constexpr std::array<double, BANDS> a_weighting{-39.4, -26.2, -16.1, -8.6, -3.2, 0.0, 1.2, 1.0, -1.1, -6.6};
constexpr std::array<double, BANDS> c_weighting{-3.0, -0.8, -0.2, 0.0, 0.0, 0.0, -0.2, -0.8, -3.0, -8.5};
constexpr double NOISE_FLOOR = 34.0;
constexpr double QUIET_ROOM = 45.0;

struct Levels {
    double dB, dBA, dBC;
    List octaves;
};

double energy_sum(const List &bands, const std::array<double, BANDS> *weights)
{
    double energy = 0;
    for (size_t i = 0; i < BANDS; ++i)
        energy += std::pow(10.0, (bands[i] + (weights ? (*weights)[i] : 0.0)) / 10.0);
    return 10.0 * std::log10(energy);
}

// The sensor reads 0.1 dB steps, nothing below its noise floor and nothing above its range.
double reading(double level, double top) { return rounded(std::clamp(level, NOISE_FLOOR, top), 10); }

// The bands of room noise at `background`, each moved by `jitter()`, and their sums.
template <class Jitter>
Levels levels_at(double background, double top, Jitter jitter)
{
    List octaves(BANDS);
    for (size_t i = 0; i < BANDS; ++i)
        octaves[i] = rounded(std::min(background + room_spectrum[i] + jitter(), top), 10);
    return {reading(energy_sum(octaves, nullptr), top), reading(energy_sum(octaves, &a_weighting), top),
            reading(energy_sum(octaves, &c_weighting), top), octaves};
}

double range_top(Channel &channel) { return std::get<int64_t>(channel.values["SPLRange"]) == RANGE_82DB ? 82.0 : 102.0; }

void tick(Channel &channel, Live &live)
{
    double seconds = (live.now_ms - channel.opened_ms) / 1000.0;
    double background = QUIET_ROOM + 8.0 * std::sin(2.0 * std::numbers::pi * seconds / 20.0);
    if (std::uniform_int_distribution<int>(0, 9)(channel.random) == 0)
        background += 25.0;  // a door, a voice, a clap
    std::normal_distribution<double> noise(0.0, 0.8);
    Levels now = levels_at(background, range_top(channel), [&] { return noise(channel.random); });

    if (!moved_past(channel, "dB", now.dB, "SPLChangeTrigger"))
        return;
    channel.values["dB"] = now.dB;
    channel.values["dBA"] = now.dBA;
    channel.values["dBC"] = now.dBC;
    channel.values["Octaves"] = now.octaves;
    live.calls.push_back([&channel, now] {
        call_event<KelvaneSoundSensor_OnSPLChangeHandler>(channel, "SPLChange", now.dB, now.dBA, now.dBC,
                                                          now.octaves.data());
    });
}

const Levels quiet = levels_at(QUIET_ROOM, 102.0, [] { return 0.0; });

const SimulatedClass model{
    "SoundSensor",
    {.channel_class = 18, .channel_class_enum = "CHANNEL_CLASS_SOUND_SENSOR", .channel_class_name = "Sound Sensor",
     .channel_name = "Sound Sensor", .device_class = 4, .device_class_name = "Sensor", .device_id = 118,
     .device_id_enum = "DEVICE_ID_KV_SND1", .device_name = "Sound Pressure Level Sensor", .device_sku = "KV-SND1",
     .device_version = 100, .serial_number = 480118},
    {
        {.name = "DataInterval", .kind = Kind::U32, .initial = int64_t{250}, .limits = Limits{100, 1000},
         .writable = true},
        {.name = "dB", .kind = Kind::F64, .initial = quiet.dB},
        {.name = "dBA", .kind = Kind::F64, .initial = quiet.dBA},
        {.name = "dBC", .kind = Kind::F64, .initial = quiet.dBC},
        {.name = "Octaves", .kind = Kind::F64, .initial = quiet.octaves},
        {.name = "MaxdB", .kind = Kind::F64, .initial = 102.0},
        {.name = "NoiseFloor", .kind = Kind::F64, .initial = NOISE_FLOOR},
        {.name = "SPLChangeTrigger", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0, 102}, .writable = true},
        {.name = "SPLRange", .kind = Kind::Enum, .initial = int64_t{RANGE_102DB}, .enum_type = "SPLRange",
         .writable = true},
    },
    {{"SPLChange", {"dB", "dBA", "dBC", "Octaves"}, {0, 0, 0, static_cast<int>(BANDS)}}},
    250,
    tick,
};

}  // namespace

KV_CREATE_DELETE(SoundSensor, model)
KV_GET(SoundSensor, DataInterval)
KV_SET(SoundSensor, DataInterval)
KV_GET(SoundSensor, MaxDataInterval)
KV_GET(SoundSensor, MaxdB)
KV_GET(SoundSensor, MaxSPLChangeTrigger)
KV_GET(SoundSensor, MinDataInterval)
KV_GET(SoundSensor, NoiseFloor)
KV_GET(SoundSensor, MinSPLChangeTrigger)
KV_GET(SoundSensor, dB)
KV_GET(SoundSensor, dBA)
KV_GET(SoundSensor, dBC)
KV_GET(SoundSensor, Octaves)
KV_GET(SoundSensor, SPLRange)
KV_SET(SoundSensor, SPLRange)
KV_GET(SoundSensor, SPLChangeTrigger)
KV_SET(SoundSensor, SPLChangeTrigger)
KV_EVENT(SoundSensor, SPLChange)

}  // namespace simulated_SoundSensor
