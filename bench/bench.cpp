// Times the core's event and message paths against hand-written code making the same device
// and host calls. Before anything is timed, every path is run once and must send exactly the
// expected message (or none on a stopped object), and must allocate nothing on its second run:
// a path that does nothing cannot be timed.
#include "bench_host.h"
#include "bench_paths.h"

#include <kelvane22/simulation.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

extern "C" void *__libc_malloc(size_t);
extern "C" void *__libc_calloc(size_t, size_t);
extern "C" void *__libc_realloc(void *, size_t);
extern "C" void __libc_free(void *);

namespace {

// Every heap allocation of the process, whichever module makes it.
std::atomic<long> allocations{0};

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
void operator delete(void *p) noexcept { __libc_free(p); }
void operator delete(void *p, size_t) noexcept { __libc_free(p); }

namespace {

bench_paths external, baseline;
void *external_object, *baseline_object;
const double v10[10] = {0.25, -0.5, 1.0, 12.5, -3.0, 0.125, 40.0, -41.0, 42.0, 1234.5};

// `types` has one letter per atom: l long, f float, s symbol.
struct Expected {
    const char *selector;
    const char *types;
    double first;  // the first atom's value, or for a symbol unused
    const char *symbol = nullptr;
};

bool matches(const Expected &e, std::string &why)
{
    const bench_message *m = bench_last_message();
    if (!e.selector) {
        if (m)
            why = std::string("sent ") + m->selector->s_name + " while stopped";
        return !m;
    }
    if (!m) {
        why = "sent nothing";
        return false;
    }
    if (std::strcmp(m->selector->s_name, e.selector) != 0 || m->count != static_cast<short>(std::strlen(e.types))) {
        why = std::string("sent ") + m->selector->s_name + " with " + std::to_string(m->count) + " atoms";
        return false;
    }
    for (short i = 0; i < m->count; ++i) {
        short type = e.types[i] == 'l' ? A_LONG : e.types[i] == 'f' ? A_FLOAT : A_SYM;
        if (m->atoms[i].a_type != type) {
            why = "atom " + std::to_string(i) + " has type " + std::to_string(m->atoms[i].a_type);
            return false;
        }
    }
    const t_atom &a = m->atoms[0];
    if (a.a_type == A_LONG && a.a_w.w_long != static_cast<t_atom_long>(e.first))
        why = "first value " + std::to_string(a.a_w.w_long);
    if (a.a_type == A_FLOAT && a.a_w.w_float != e.first)
        why = "first value " + std::to_string(a.a_w.w_float);
    if (a.a_type == A_SYM && std::strcmp(a.a_w.w_sym->s_name, e.symbol) != 0)
        why = std::string("symbol ") + a.a_w.w_sym->s_name;
    return why.empty();
}

// The baseline's message must be the external's, atom for atom.
bool same_as(const bench_message &other, std::string &why)
{
    const bench_message *m = bench_last_message();
    if (!m || m->count != other.count || m->selector != other.selector) {
        why = "sends another selector or atom count than the core";
        return false;
    }
    for (short i = 0; i < m->count; ++i)  // type and value; the padding between them is no one's
        if (m->atoms[i].a_type != other.atoms[i].a_type ||
            std::memcmp(&m->atoms[i].a_w, &other.atoms[i].a_w, sizeof(t_atom_long)) != 0) {
            why = "differs from the core in atom " + std::to_string(i);
            return false;
        }
    return true;
}

[[noreturn]] void fail(const std::string &why)
{
    std::fprintf(stderr, "%s\n", why.c_str());
    std::exit(1);
}

// Allocations made while `f` runs.
template <class F>
long allocations_in(F f)
{
    long before = allocations.load();
    f();
    return allocations.load() - before;
}

template <class Run>
void path(benchmark::State &state, const bench_paths &p, void *object, bool started, const Expected &e, Run run)
{
    p.set_started(object, started);
    bench_clear_message();
    run(p, object);
    std::string why;
    if (!matches(e, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state)
        run(p, object);
}

// A path that replies at once (getters, setters).
template <class Run>
void add_pair(const std::string &name, bool started, const Expected &e, Run run)
{
    // Checked here once more: both modules send the same atoms, and allocate nothing once run.
    if (e.selector) {
        external.set_started(external_object, 1);
        bench_clear_message();
        run(external, external_object);
        const bench_message *m = bench_last_message();
        if (!m)
            fail(name + ": the core sent nothing");
        bench_message sent = *m;
        baseline.set_started(baseline_object, 1);
        bench_clear_message();
        run(baseline, baseline_object);
        std::string why;
        if (!same_as(sent, why))
            fail(name + ": the baseline " + why);
        if (long n = allocations_in([&] { run(external, external_object); }))
            fail(name + ": the core allocated " + std::to_string(n) + " times");
        if (long n = allocations_in([&] { run(baseline, baseline_object); }))
            fail(name + ": the baseline allocated " + std::to_string(n) + " times");
    }
    benchmark::RegisterBenchmark((name + "/core").c_str(), [=](benchmark::State &s) {
        path(s, external, external_object, started, e, run);
    });
    benchmark::RegisterBenchmark((name + "/baseline").c_str(), [=](benchmark::State &s) {
        path(s, baseline, baseline_object, started, e, run);
    });
}

// An event goes two ways: its handler queues it on the device's thread, the object's clock sends
// the queue on the host's scheduler. One thread plays both here, so that each is timed alone.
using EventRun = void (*)(const bench_paths &, void *);

struct Module {
    const char *name;
    const bench_paths *paths;
    void *object;
};
Module modules[2];

// Events queued between two runs of the clock where the two sides are timed apart: each batch
// is timed as a whole, as a single event is too short for the clock that times it.
constexpr int BATCH = 32;
constexpr benchmark::IterationCount BATCHES = 20000;

using Timer = std::chrono::steady_clock;
double timer_overhead_ns = 0;  // what reading the timer twice adds to a batch's time

// The median time between two readings of the timer with nothing between them.
double measure_timer_overhead()
{
    std::vector<double> samples(10001);
    for (double &ns : samples) {
        Timer::time_point t0 = Timer::now();
        Timer::time_point t1 = Timer::now();
        ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

// A batch's time as seconds per event.
double per_event(Timer::duration batch)
{
    return std::max(0.0, std::chrono::duration<double, std::nano>(batch).count() - timer_overhead_ns) / BATCH * 1e-9;
}

// The event must wait in the queue until the clock runs, set the clock only when it found the
// queue empty, be sent exactly as expected, never be sent when a stop came after it, never be
// queued while stopped, and allocate nothing, in the core and the baseline alike.
void check_event(const std::string &name, const Expected &e, EventRun run)
{
    bench_message core_sent{};
    for (const Module &m : modules) {
        const bench_paths &p = *m.paths;
        void *x = m.object;
        void *clock = p.clock_of(x);
        const std::string who = name + ": the " + m.name + " ";
        std::string why;

        p.set_started(x, 1);
        bench_run_clock(clock);
        bench_clear_message();
        long sets = bench_clock_sets(), sent = bench_messages_sent();
        run(p, x);
        if (bench_messages_sent() != sent)
            fail(who + "sent the event before its clock ran");
        if (bench_clock_sets() != sets + 1)
            fail(who + "set the clock " + std::to_string(bench_clock_sets() - sets) + " times for one event");
        if (!bench_run_clock(clock))
            fail(who + "left the clock unset");
        if (!matches(e, why))
            fail(who + why);
        if (&m == &modules[0])
            core_sent = *bench_last_message();
        else if (!same_as(core_sent, why))
            fail(who + why);

        sets = bench_clock_sets();
        sent = bench_messages_sent();
        for (int i = 0; i < BATCH; ++i)
            run(p, x);
        if (bench_clock_sets() != sets + 1)
            fail(who + "set the clock " + std::to_string(bench_clock_sets() - sets) + " times for a batch");
        bench_run_clock(clock);
        if (bench_messages_sent() != sent + BATCH)
            fail(who + "sent " + std::to_string(bench_messages_sent() - sent) + " events of a batch of " +
                 std::to_string(BATCH));

        run(p, x);
        p.set_started(x, 0);
        p.set_started(x, 1);
        sent = bench_messages_sent();
        bench_run_clock(clock);
        if (bench_messages_sent() != sent)
            fail(who + "sent an event queued before a stop");

        if (long n = allocations_in([&] {
                run(p, x);
                bench_run_clock(clock);
            }))
            fail(who + "allocated " + std::to_string(n) + " times for a started event");
        p.set_started(x, 0);
        sets = bench_clock_sets();
        if (long n = allocations_in([&] { run(p, x); }))
            fail(who + "allocated " + std::to_string(n) + " times for a stopped event");
        if (bench_clock_sets() != sets || bench_run_clock(clock))
            fail(who + "queued an event while stopped");
        p.set_started(x, 1);
    }
}

// Both queues take as many data events before the scheduler comes, and count the rest alike.
void check_capacity()
{
    constexpr long pushed = 2100;
    long taken[2];
    for (int i = 0; i < 2; ++i) {
        const Module &m = modules[i];
        void *clock = m.paths->clock_of(m.object);
        m.paths->set_started(m.object, 1);
        bench_run_clock(clock);
        long sent = bench_messages_sent();
        for (long n = 0; n < pushed; ++n)
            m.paths->state_change(nullptr, m.object, 1);
        bench_run_clock(clock);
        taken[i] = bench_messages_sent() - sent;
        const std::string told = std::to_string(pushed - taken[i]) + " events dropped";
        if (taken[i] >= pushed || !std::strstr(bench_last_post(), told.c_str()))
            fail(std::string("the ") + m.name + " took " + std::to_string(taken[i]) + " of " + std::to_string(pushed) +
                 " events and said: " + bench_last_post());
    }
    if (taken[0] != taken[1])
        fail("the core's queue took " + std::to_string(taken[0]) + " events, the baseline's " + std::to_string(taken[1]));
}

void add_event(const std::string &name, EventRun run)
{
    for (const Module &m : modules) {
        const bench_paths *p = m.paths;
        void *x = m.object;
        const std::string module = std::string("/") + m.name;

        // The whole way of an event the scheduler finds alone: queued, the clock set, sent.
        benchmark::RegisterBenchmark((name + "/started/single" + module).c_str(), [=](benchmark::State &s) {
            void *clock = p->clock_of(x);
            p->set_started(x, 1);
            bench_run_clock(clock);
            long sent = bench_messages_sent();
            for (auto _ : s) {
                run(*p, x);
                bench_run_clock(clock);
            }
            if (bench_messages_sent() - sent != s.iterations())
                s.SkipWithError("not every event was sent");
        });
        // The device's thread: handler, slot, atoms, publication, the clock set by the first.
        benchmark::RegisterBenchmark((name + "/started/queue" + module).c_str(), [=](benchmark::State &s) {
            void *clock = p->clock_of(x);
            p->set_started(x, 1);
            bench_run_clock(clock);
            long sent = bench_messages_sent();
            for (auto _ : s) {
                Timer::time_point t0 = Timer::now();
                for (int i = 0; i < BATCH; ++i)
                    run(*p, x);
                Timer::time_point t1 = Timer::now();
                bench_run_clock(clock);
                s.SetIterationTime(per_event(t1 - t0));
            }
            if (bench_messages_sent() - sent != s.iterations() * BATCH)
                s.SkipWithError("not every event was sent");
        })->UseManualTime()->Iterations(BATCHES);
        // The scheduler: the clock's function sends the batch through the outlet.
        benchmark::RegisterBenchmark((name + "/started/send" + module).c_str(), [=](benchmark::State &s) {
            void *clock = p->clock_of(x);
            p->set_started(x, 1);
            bench_run_clock(clock);
            long sent = bench_messages_sent();
            for (auto _ : s) {
                for (int i = 0; i < BATCH; ++i)
                    run(*p, x);
                Timer::time_point t0 = Timer::now();
                bench_run_clock(clock);
                Timer::time_point t1 = Timer::now();
                s.SetIterationTime(per_event(t1 - t0));
            }
            if (bench_messages_sent() - sent != s.iterations() * BATCH)
                s.SkipWithError("not every event was sent");
        })->UseManualTime()->Iterations(BATCHES);
        // A stopped object drops the event in its handler.
        benchmark::RegisterBenchmark((name + "/stopped" + module).c_str(), [=](benchmark::State &s) {
            p->set_started(x, 0);
            long sets = bench_clock_sets();
            for (auto _ : s)
                run(*p, x);
            if (bench_clock_sets() != sets || bench_run_clock(p->clock_of(x)))
                s.SkipWithError("queued an event while stopped");
            p->set_started(x, 1);
        });
    }
}

void register_all()
{
    struct Event {
        const char *name;
        Expected sent;
        EventRun run;
    };
    const Event events[] = {
        {"stateChange", {"stateChange", "l", 1}, [](const bench_paths &p, void *x) { p.state_change(nullptr, x, 1); }},
        {"voltageChange", {"voltageChange", "f", 2.5},
         [](const bench_paths &p, void *x) { p.voltage_change(nullptr, x, 2.5); }},
        {"spatialData", {"spatialData", "ffffffffff", 0.25},
         [](const bench_paths &p, void *x) { p.spatial_data(nullptr, x, v10, v10 + 3, v10 + 6, 99.0); }},
        {"SPLChange", {"SPLChange", "fffffffffffff", 60.0},
         [](const bench_paths &p, void *x) { p.spl_change(nullptr, x, 60.0, 55.0, 58.0, v10); }},
    };
    modules[0] = {"core", &external, external_object};
    modules[1] = {"baseline", &baseline, baseline_object};
    check_capacity();
    for (const Event &e : events) {
        check_event(std::string("event/") + e.name, e.sent, e.run);
        add_event(std::string("event/") + e.name, e.run);
    }
    add_pair("getter/getVoltage", true, {"voltage", "f", 2.5},
             [](const bench_paths &p, void *x) { p.get_voltage(x); });
    add_pair("getter/getInputMode", true, {"inputMode", "s", 0, "INPUT_MODE_PNP"},
             [](const bench_paths &p, void *x) { p.get_input_mode(x); });
    add_pair("getter/getOctaves", true, {"octaves", "ffffffffff", 30.0},
             [](const bench_paths &p, void *x) { p.get_octaves(x); });

    // A setter sends nothing; the device must hold the value afterwards.
    benchmark::RegisterBenchmark("setter/setVoltageChangeTrigger/core", [](benchmark::State &s) {
        external.set_voltage_change_trigger(external_object, 0.75);
        if (BenchDevice_voltageChangeTrigger() != 0.75)
            s.SkipWithError("the device did not get the value");
        for (auto _ : s)
            external.set_voltage_change_trigger(external_object, 0.5);
    });
    benchmark::RegisterBenchmark("setter/setVoltageChangeTrigger/baseline", [](benchmark::State &s) {
        baseline.set_voltage_change_trigger(baseline_object, 0.25);
        if (BenchDevice_voltageChangeTrigger() != 0.25)
            s.SkipWithError("the device did not get the value");
        for (auto _ : s)
            baseline.set_voltage_change_trigger(baseline_object, 0.5);
    });

    benchmark::RegisterBenchmark("post_error/with_description", [](benchmark::State &s) {
        external.post_error(0x33);
        if (!std::strstr(bench_last_post(), "BenchDevice_getVoltage() failed: (0x33) "))
            s.SkipWithError(bench_last_post());
        for (auto _ : s)
            external.post_error(0x33);
    });
    benchmark::RegisterBenchmark("object/create_and_free", [](benchmark::State &s) {
        void *x = external.create();
        if (!x)
            s.SkipWithError("no object");
        else
            external.destroy(x);
        for (auto _ : s)
            external.destroy(external.create());
    });
}

}  // namespace

int main(int argc, char **argv)
{
    kvsim_reset();
    bench_external_paths(&external);
    bench_baseline_paths(&baseline);
    external_object = external.create();
    baseline_object = baseline.create();
    if (!external_object || !baseline_object) {
        std::fprintf(stderr, "no object: %s\n", bench_last_post());
        return 1;
    }
    timer_overhead_ns = measure_timer_overhead();
    register_all();
    char overhead[32];
    std::snprintf(overhead, sizeof overhead, "%.1f", timer_overhead_ns);
    benchmark::AddCustomContext("timer_overhead_ns", overhead);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    external.destroy(external_object);
    baseline.destroy(baseline_object);
    return 0;
}
