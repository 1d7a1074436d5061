// Simulated RTD and thermocouple temperature sensor: a room temperature that drifts slowly,
// reported when it moves past the change trigger.
#include "../sim.h"
#include "kelvane22/TemperatureSensor.h"

#include <cmath>
#include <numbers>

using namespace kvsim;

namespace {

const EnumRegistration rtd_type_enum{{"RTDType",
                                      {{1, "RTD_TYPE_PT100_3850"},
                                       {2, "RTD_TYPE_PT1000_3850"},
                                       {3, "RTD_TYPE_PT100_3920"},
                                       {4, "RTD_TYPE_PT1000_3920"}}}};
const EnumRegistration thermocouple_type_enum{{"ThermocoupleType",
                                               {{1, "THERMOCOUPLE_TYPE_J"},
                                                {2, "THERMOCOUPLE_TYPE_K"},
                                                {3, "THERMOCOUPLE_TYPE_E"},
                                                {4, "THERMOCOUPLE_TYPE_T"}}}};

void tick(Channel &channel, Live &live)
{
    using std::numbers::pi;
    double seconds = (live.now_ms - channel.opened_ms) / 1000.0;
    double noise = std::normal_distribution<double>(0.0, 0.01)(channel.random);
    double drift = 1.5 * std::sin(2.0 * pi * seconds / 40.0) + 0.1 * std::sin(2.0 * pi * seconds / 7.0);
    double celsius = rounded(22.0 + drift + noise, 100.0);  // the sensor resolves 0.01 degrees

    report_change<KelvaneTemperatureSensor_OnTemperatureChangeHandler>(live, channel, "TemperatureChange", "Temperature",
                                                                       celsius, "TemperatureChangeTrigger");
}

const ClassModel model{
    "TemperatureSensor",
    {5, "Temperature Sensor", "Temperature Sensor", 4, "Sensor", 105, "RTD and Thermocouple Input", "KV-TMP1", 120, 480105},
    {
        {"DataInterval", Kind::U32, int64_t{500}, nullptr, Limits{20, 60000}, true},
        {"Temperature", Kind::F64, 22.0, nullptr, Limits{-200.0, 850.0}},
        {"TemperatureChangeTrigger", Kind::F64, 0.0, nullptr, Limits{0.0, 1000.0}, true},
        {"RTDType", Kind::Enum, int64_t{1}, "RTDType", {}, true},
        {"RTDWireSetup", Kind::Enum, int64_t{3}, "RTDWireSetup", {}, true},
        {"ThermocoupleType", Kind::Enum, int64_t{2}, "ThermocoupleType", {}, true},
    },
    {{"TemperatureChange", {"Temperature"}, {}}},
    500,
    tick,
};

}  // namespace

KV_CREATE_DELETE(TemperatureSensor, model)
KV_GET(TemperatureSensor, DataInterval, uint32_t)
KV_SET(TemperatureSensor, DataInterval, uint32_t)
KV_GET(TemperatureSensor, MaxDataInterval, uint32_t)
KV_GET(TemperatureSensor, MaxTemperature, double)
KV_GET(TemperatureSensor, MaxTemperatureChangeTrigger, double)
KV_GET(TemperatureSensor, MinDataInterval, uint32_t)
KV_GET(TemperatureSensor, MinTemperature, double)
KV_GET(TemperatureSensor, MinTemperatureChangeTrigger, double)
KV_GET(TemperatureSensor, Temperature, double)
KV_GET(TemperatureSensor, TemperatureChangeTrigger, double)
KV_SET(TemperatureSensor, TemperatureChangeTrigger, double)
KV_GET(TemperatureSensor, RTDType, int32_t)
KV_SET(TemperatureSensor, RTDType, int32_t)
KV_GET(TemperatureSensor, RTDWireSetup, int32_t)
KV_SET(TemperatureSensor, RTDWireSetup, int32_t)
KV_GET(TemperatureSensor, ThermocoupleType, int32_t)
KV_SET(TemperatureSensor, ThermocoupleType, int32_t)
KV_EVENT(TemperatureSensor, TemperatureChange)
