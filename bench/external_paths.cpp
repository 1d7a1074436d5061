// The core's handler kinds for the benchmark, stamped out by rows as an external's are.
#include "bench_paths.h"
#include "channel_object.h"

#include <kelvane22/DigitalInput.h>
#include <kelvane22/SoundSensor.h>
#include <kelvane22/Spatial.h>
#include <kelvane22/VoltageInput.h>

#include <cstdlib>

using namespace kelvane;

namespace {

const ChannelClass bench_class{"KelvaneBench", KelvaneVoltageInput_create, KelvaneVoltageInput_delete, ERROR_OUTLET, "", "", {}};

using StateChange = event_values<KelvaneDigitalInput_OnStateChangeHandler, "StateChange">;
using VoltageChange = event_values<KelvaneVoltageInput_OnVoltageChangeHandler, "VoltageChange">;
using SpatialData = event_values<KelvaneSpatial_OnSpatialDataHandler, "SpatialData", Elements<3>, Elements<3>,
                                 Elements<3>, AsIs>;
using SPLChange = event_values<KelvaneSoundSensor_OnSPLChangeHandler, "SPLChange", AsIs, AsIs, AsIs, Elements<10>>;

// The events as rows, so that the object's queue is shaped for them as an external's is; the
// benchmark calls their handlers itself, so none is registered with the library.
template <class Event>
EventRow row_of()
{
    // The two callbacks return 0 without touching the library, so a row only supplies what
    // register_channel_class reads: the selector, the atom types and the atom count that sets the
    // slot width.
    return {[](KelvaneHandle, void *) { return int32_t{0}; }, [](KelvaneHandle) { return int32_t{0}; },
            []() -> const char * { return Event::selector_symbol()->s_name; }, Event::atom_types.codes, "",
            Event::atom_count};
}
// Four rows ask shape_for for 256 * 4 + 16 = 1040 slots, rounded up to 2048; data events may use
// 2032 of them.
const EventRow events[] = {row_of<StateChange>(), row_of<VoltageChange>(), row_of<SpatialData>(), row_of<SPLChange>()};

// bench_external_paths picks these rows by index, so their order must match the indices there.
const MessageRow messages[] = {
    GETTER(BenchDevice, Voltage, "the voltage"),
    ENUM_GETTER(BenchDevice, InputMode, "InputMode", "the input mode"),
    TUPLE_GETTER(BenchDevice, Octaves, "Reports the bands.", Elements<10>),
    SETTER(BenchDevice, VoltageChangeTrigger, "trigger", "the trigger"),
};

template <class F>
F handler(const MessageRow &row)
{
    // Nothing checks this cast: F must be the exact signature of the row's function, since a call
    // through another type is undefined.
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(row.function));
}

void *create() { return channel_new(gensym("KelvaneBench"), 0, nullptr); }
void destroy(void *x)
{
    // The channel goes first, because the library's handlers hold the record as their context;
    // channel_free leaves the record itself, which is released here in the host's place.
    channel_free(x);
    std::free(x);
}
// What the core's "start" and "stop" do.
void set_started(void *x, int on)
{
    if (on) {
        as_channel(x)->flags.fetch_or(FLAG_STARTED);
    } else {
        as_channel(x)->flags.fetch_and(~uint32_t{FLAG_STARTED});
        // send_queued_events compares this count with the one kept in each event, so data queued
        // before a stop stays unsent even after a restart.
        as_channel(x)->stops.fetch_add(1);
    }
}
void *clock_of(void *x) { return as_channel(x)->clock; }
void failure(int32_t code) { post_error(code, "%s() failed", "BenchDevice_getVoltage"); }

}  // namespace

void bench_external_paths(bench_paths *p)
{
    // Must come before any create, as channel_new uses the class and queue shape set here. The
    // class and event rows are kept by pointer, hence their static storage.
    register_channel_class(bench_class, messages, events);
    *p = bench_paths{};
    p->create = create;
    p->destroy = destroy;
    p->set_started = set_started;
    p->clock_of = clock_of;
    p->state_change = &StateChange::on_event;
    p->voltage_change = &VoltageChange::on_event;
    p->spatial_data = &SpatialData::on_event;
    p->spl_change = &SPLChange::on_event;
    p->get_voltage = handler<void (*)(void *)>(messages[0]);
    p->get_input_mode = handler<void (*)(void *)>(messages[1]);
    p->get_octaves = handler<void (*)(void *)>(messages[2]);
    p->set_voltage_change_trigger = handler<void (*)(void *, double)>(messages[3]);
    p->post_error = failure;
}
