// Times the core's event and message paths against hand-written code making the same device
// and host calls. Before anything is timed, every path is run once and must send exactly the
// expected message (or none on a stopped object): a path that does nothing cannot be timed.
#include "bench_host.h"
#include "bench_paths.h"

#include <kelvane22/simulation.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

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

template <class Run>
void add_pair(const std::string &name, bool started, const Expected &e, Run run)
{
    // Checked here once more: both modules send the same atoms.
    if (e.selector) {
        external.set_started(external_object, 1);
        bench_clear_message();
        run(external, external_object);
        const bench_message *m = bench_last_message();
        if (!m) {
            std::fprintf(stderr, "%s: the core sent nothing\n", name.c_str());
            std::exit(1);
        }
        bench_message sent = *m;
        baseline.set_started(baseline_object, 1);
        bench_clear_message();
        run(baseline, baseline_object);
        std::string why;
        if (!same_as(sent, why)) {
            std::fprintf(stderr, "%s: the baseline %s\n", name.c_str(), why.c_str());
            std::exit(1);
        }
    }
    benchmark::RegisterBenchmark((name + "/core").c_str(), [=](benchmark::State &s) {
        path(s, external, external_object, started, e, run);
    });
    benchmark::RegisterBenchmark((name + "/baseline").c_str(), [=](benchmark::State &s) {
        path(s, baseline, baseline_object, started, e, run);
    });
}

void register_all()
{
    struct Event {
        const char *name;
        Expected sent;
        void (*run)(const bench_paths &, void *);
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
    for (const Event &e : events) {
        add_pair(std::string("event/") + e.name + "/started", true, e.sent, e.run);
        add_pair(std::string("event/") + e.name + "/stopped", false, Expected{}, e.run);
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
    register_all();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    external.destroy(external_object);
    baseline.destroy(baseline_object);
    return 0;
}
