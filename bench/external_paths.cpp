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

const MessageRow messages[] = {
    GETTER(BenchDevice, Voltage, "the voltage"),
    ENUM_GETTER(BenchDevice, InputMode, "InputMode", "the input mode"),
    TUPLE_GETTER(BenchDevice, Octaves, "Reports the bands.", Elements<10>),
    SETTER(BenchDevice, VoltageChangeTrigger, "trigger", "the trigger"),
};

template <class F>
F handler(const MessageRow &row)
{
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(row.function));
}

void *create() { return channel_new(gensym("KelvaneBench"), 0, nullptr); }
void destroy(void *x)
{
    channel_free(x);
    std::free(x);
}
void set_started(void *x, int on)
{
    if (on)
        as_channel(x)->flags.fetch_or(FLAG_STARTED);
    else
        as_channel(x)->flags.fetch_and(~uint32_t{FLAG_STARTED});
}
void failure(int32_t code) { post_error(code, "%s() failed", "BenchDevice_getVoltage"); }

}  // namespace

void bench_external_paths(bench_paths *p)
{
    register_channel_class(bench_class, messages);
    *p = bench_paths{};
    p->create = create;
    p->destroy = destroy;
    p->set_started = set_started;
    p->state_change = &event_values<KelvaneDigitalInput_OnStateChangeHandler, "StateChange">::on_event;
    p->voltage_change = &event_values<KelvaneVoltageInput_OnVoltageChangeHandler, "VoltageChange">::on_event;
    p->spatial_data = &event_values<KelvaneSpatial_OnSpatialDataHandler, "SpatialData", Elements<3>, Elements<3>,
                                    Elements<3>, AsIs>::on_event;
    p->spl_change =
        &event_values<KelvaneSoundSensor_OnSPLChangeHandler, "SPLChange", AsIs, AsIs, AsIs, Elements<10>>::on_event;
    p->get_voltage = handler<void (*)(void *)>(messages[0]);
    p->get_input_mode = handler<void (*)(void *)>(messages[1]);
    p->get_octaves = handler<void (*)(void *)>(messages[2]);
    p->set_voltage_change_trigger = handler<void (*)(void *, double)>(messages[3]);
    p->post_error = failure;
}
