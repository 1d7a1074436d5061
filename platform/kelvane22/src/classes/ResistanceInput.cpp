// Simulated RTD resistance input: a PT100 element at a room temperature that drifts slowly,
// read with the lead resistance that its wire setup leaves uncompensated, and reported when the
// resistance moves past the change trigger.
#include "../sim.h"
#include "kelvane22/ResistanceInput.h"

using namespace kvsim;

namespace simulated_ResistanceInput {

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

const SimulatedClass model{
    "ResistanceInput",
    {.channel_class = 24, .channel_class_enum = "CHANNEL_CLASS_RESISTANCE_INPUT",
     .channel_class_name = "Resistance Input", .channel_name = "Resistance Input", .device_class = 4,
     .device_class_name = "Sensor", .device_id = 124, .device_id_enum = "DEVICE_ID_KV_RIN1",
     .device_name = "RTD Resistance Input", .device_sku = "KV-RIN1", .device_version = 100, .serial_number = 480124},
    {
        {.name = "DataInterval", .kind = Kind::U32, .initial = int64_t{250}, .limits = Limits{250, 60000},
         .writable = true},
        {.name = "Resistance", .kind = Kind::F64, .initial = 108.5, .limits = Limits{0.0, 50000.0}},
        {.name = "ResistanceChangeTrigger", .kind = Kind::F64, .initial = 0.0, .limits = Limits{0.0, 50000.0},
         .writable = true},
        {.name = "RTDWireSetup", .kind = Kind::Enum, .initial = int64_t{3}, .enum_type = "RTDWireSetup",
         .writable = true},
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

}  // namespace simulated_ResistanceInput
