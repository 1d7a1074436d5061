// The event and getter paths make no heap allocation once each has run once: an event's way
// through the object's queue and the host's clock included. Every call of
// malloc, calloc, realloc and operator new in the process is counted while a path runs; the
// host's outlet is replaced by one that only records, since the transcript host formats text,
// and the getters read devices of this file (the simulated library keeps its values by name).
// The enumeration name still comes from the library and its symbol from the host.
#include "channel_object.h"

#include <kelvane22/DigitalInput.h>
#include <kelvane22/SoundSensor.h>
#include <kelvane22/Spatial.h>
#include <kelvane22/VoltageInput.h>
#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

extern "C" void *__libc_malloc(size_t);
extern "C" void *__libc_calloc(size_t, size_t);
extern "C" void *__libc_realloc(void *, size_t);

namespace {

std::atomic<long> allocations{0};

struct Sent {
    t_symbol *selector = nullptr;
    short count = -1;
    t_atom atoms[16];
} last;

}  // namespace

extern "C" void *malloc(size_t n)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
extern "C" void *calloc(size_t n, size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
extern "C" void *realloc(void *p, size_t n)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
void *operator new(size_t n)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = __libc_malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, size_t) noexcept { std::free(p); }

// Takes the place of the host's outlet for every call made from this program.
extern "C" void *outlet_anything(void *, t_symbol *s, short ac, t_atom *av)
{
    last.selector = s;
    last.count = ac;
    for (short i = 0; i < ac && i < 16; ++i)
        last.atoms[i] = av[i];
    return nullptr;
}

using namespace kelvane;

namespace {

const ChannelClass sound_sensor{"AllocSoundSensor", KelvaneSoundSensor_create, KelvaneSoundSensor_delete, ERROR_OUTLET, "", "", {}};
int32_t Device_getdB(KelvaneHandle, double *v)
{
    *v = 42.5;
    return 0;
}
int32_t Device_getOctaves(KelvaneHandle, double *v)
{
    for (int i = 0; i < 10; ++i)
        v[i] = i;
    return 0;
}
int32_t Device_getSPLRange(KelvaneHandle, int32_t *v)
{
    *v = 1;
    return 0;
}
int32_t Device_setSPLChangeTrigger(KelvaneHandle, double) { return 0; }

const MessageRow messages[] = {
    GETTER(Device, dB, "the level"),
    TUPLE_GETTER(Device, Octaves, "Reports the bands.", Elements<10>),
    ENUM_GETTER(Device, SPLRange, "SPLRange", "the range"),
    SETTER(Device, SPLChangeTrigger, "trigger", "the trigger"),
};

using StateChange = event_values<KelvaneDigitalInput_OnStateChangeHandler, "StateChange">;
using VoltageChange = event_values<KelvaneVoltageInput_OnVoltageChangeHandler, "VoltageChange">;
using SpatialData = event_values<KelvaneSpatial_OnSpatialDataHandler, "SpatialData", Elements<3>, Elements<3>,
                                 Elements<3>, AsIs>;
using SPLChange = event_values<KelvaneSoundSensor_OnSPLChangeHandler, "SPLChange", AsIs, AsIs, AsIs, Elements<10>>;

// The events as rows, so that the object's queue has room for the largest; their handlers are
// called straight from the test, not through the library.
template <class Event>
EventRow row_of()
{
    return {[](KelvaneHandle, void *) { return int32_t{0}; }, [](KelvaneHandle) { return int32_t{0}; },
            []() -> const char * { return Event::selector_symbol()->s_name; }, Event::atom_types.codes, "", Event::atom_count};
}
const EventRow events[] = {row_of<StateChange>(), row_of<VoltageChange>(), row_of<SpatialData>(), row_of<SPLChange>()};

// Allocations made by `f` on its second run, after a first run that may make symbols.
template <class F>
long allocations_after_first_call(F f)
{
    f();
    long before = allocations.load();
    f();
    return allocations.load() - before;
}

}  // namespace

TEST(NoAllocation, EventAndGetterPathsAllocateNothingAfterTheFirstCall)
{
    kvsim_reset();
    register_channel_class(sound_sensor, messages, events);
    maxhost_object *object = maxhost_create("t", "AllocSoundSensor");
    ASSERT_NE(object, nullptr);
    char why[128] = {};
    ASSERT_EQ(kvsim_attach(1, why, sizeof why), 0) << why;
    auto *x = static_cast<ChannelObject *>(maxhost_record(object));
    KelvaneHandle h = handle_of(x);
    const double values[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

    struct Case {
        const char *name;
        void (*run)(ChannelObject *, KelvaneHandle, const double *);
        short atoms;  // what the path sends while started; -1 for nothing
    };
    const Case cases[] = {
        {"stateChange", [](ChannelObject *x, KelvaneHandle h, const double *) { StateChange::on_event(h, x, 1); }, 1},
        {"voltageChange", [](ChannelObject *x, KelvaneHandle h, const double *) { VoltageChange::on_event(h, x, 2.5); }, 1},
        {"spatialData",
         [](ChannelObject *x, KelvaneHandle h, const double *v) { SpatialData::on_event(h, x, v, v + 3, v + 6, 9.0); }, 10},
        {"SPLChange", [](ChannelObject *x, KelvaneHandle h, const double *v) { SPLChange::on_event(h, x, 1, 2, 3, v); }, 13},
    };
    for (bool started : {true, false}) {
        ASSERT_EQ(maxhost_send(object, started ? "start" : "stop", ""), 0);
        for (const Case &c : cases) {
            last = Sent{};
            // The device's thread queues the event; the scheduler sends it.
            EXPECT_EQ(allocations_after_first_call([&] {
                          c.run(x, h, values);
                          maxhost_run_clocks();
                      }),
                      0)
                << c.name << " started " << started;
            EXPECT_EQ(last.count, started ? c.atoms : -1) << c.name;
            if (started) {
                EXPECT_STREQ(last.selector->s_name, c.name);
            }
        }
    }

    struct Message {
        const char *selector;
        short atoms;
    };
    const Message sent[] = {{"dB", 1}, {"octaves", 10}, {"SPLRange", 1}, {nullptr, -1}};
    for (size_t i = 0; i < std::size(messages); ++i) {
        last = Sent{};
        auto call = [&] {
            // The host calls each handler back with its own exact type.
            auto function = reinterpret_cast<void (*)()>(messages[i].function);
            if (messages[i].types[0] == A_FLOAT)
                reinterpret_cast<void (*)(void *, double)>(function)(x, 50.0);
            else
                reinterpret_cast<void (*)(void *)>(function)(x);
        };
        EXPECT_EQ(allocations_after_first_call(call), 0) << messages[i].name;
        EXPECT_EQ(last.count, sent[i].atoms) << messages[i].name;
        if (sent[i].selector) {
            EXPECT_STREQ(last.selector->s_name, sent[i].selector);
        }
    }
    maxhost_free(object);
    kvsim_reset();
}
