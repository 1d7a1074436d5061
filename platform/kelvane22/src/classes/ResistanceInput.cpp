// Simulated RTD resistance input: a PT100 element at a room temperature that drifts slowly,
// read with the lead resistance that its wire setup leaves uncompensated, and reported when the
// resistance moves past the change trigger.
#include "../sim.h"
#include "kelvane22/ResistanceInput.h"

using namespace kvsim;

namespace {

// Ohms of lead resistance left in the reading: all of it with two wires, a mismatch with three,
// none with four (RTDWireSetup values 1 to 3).
double uncompensated_leads(int64_t wire_setup)
{
    switch (wire_setup) {
    case 1: return 0.4;
    case 2: return 0.02;
    default: return 0.0;
    }
}

// A PT100 element near 22 degrees.
const Drift element{.centre = 108.5, .swing = 0.6, .swing_s = 40, .noise = 0.004};

void tick(Channel &channel, Live &live)
{
    double ohms = drifting(channel, live, element);
    ohms = rounded(ohms + uncompensated_leads(from_value<int64_t>(channel.values["RTDWireSetup"])), 1000);
    report_change<KelvaneResistanceInput_OnResistanceChangeHandler>(live, channel, "Resistance",
                                                                    "ResistanceChangeTrigger", "ResistanceChange", ohms);
}

const ClassModel model{
    "ResistanceInput",
    {24, "CHANNEL_CLASS_RESISTANCE_INPUT", "Resistance Input", "Resistance Input", 4, "Sensor", 124, "DEVICE_ID_KV_RIN1", "RTD Resistance Input", "KV-RIN1", 100, 480124},
    {
        {"DataInterval", Kind::U32, int64_t{250}, nullptr, Limits{250, 60000}, true},
        {"Resistance", Kind::F64, 108.5, nullptr, Limits{0.0, 50000.0}},
        {"ResistanceChangeTrigger", Kind::F64, 0.0, nullptr, Limits{0.0, 50000.0}, true},
        {"RTDWireSetup", Kind::Enum, int64_t{3}, "RTDWireSetup", {}, true},
    },
    {{"ResistanceChange", {"Resistance"}, {}}},
    250,
    tick,
};

}  // namespace

KV_CREATE_DELETE(ResistanceInput, model)
KV_GET(ResistanceInput, DataInterval)
KV_SET(ResistanceInput, DataInterval)
KV_GET(ResistanceInput, MaxDataInterval)
KV_GET(ResistanceInput, MaxResistance)
KV_GET(ResistanceInput, MaxResistanceChangeTrigger)
KV_GET(ResistanceInput, MinDataInterval)
KV_GET(ResistanceInput, MinResistance)
KV_GET(ResistanceInput, MinResistanceChangeTrigger)
KV_GET(ResistanceInput, Resistance)
KV_GET(ResistanceInput, ResistanceChangeTrigger)
KV_SET(ResistanceInput, ResistanceChangeTrigger)
KV_GET(ResistanceInput, RTDWireSetup)
KV_SET(ResistanceInput, RTDWireSetup)
KV_EVENT(ResistanceInput, ResistanceChange)
