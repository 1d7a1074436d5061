// How long a data event takes from the device's call of its handler to the outlet, in the
// headless host with its scheduler thread live: a thread of its own plays the device and calls
// the object's voltageChange handler with the time of the call as the voltage; the host's
// outlet sink, on the scheduler thread, takes the time again. The object is a voltage input of
// the simulated library, made from the core as an external makes it.
//
//     kelvane_event_latency [EVENTS [SCHEDULER_MS]]     (defaults: 5000 events, 1 ms)
#include "channel_object.h"

#include <kelvane22/VoltageInput.h>
#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

using namespace kelvane;

namespace {

const ChannelClass latency_class{"LatencyVoltageInput", KelvaneVoltageInput_create, KelvaneVoltageInput_delete,
                                 ERROR_OUTLET, "", "", {}};
const MessageRow messages[] = {GETTER(KelvaneVoltageInput, Voltage, "the voltage")};
const EventRow events[] = {
    EVENT(KelvaneVoltageInput, VoltageChange, "Sent when the voltage changes."),
    EVENT(KelvaneVoltageInput, SensorChange, "Sent when the sensor value changes.", AsIs, Unused),
};
// The handler the library calls for voltageChange: the one the row above registers.
using VoltageChange = event_values<KelvaneVoltageInput_OnVoltageChangeHandler, "VoltageChange">;

using Clock = std::chrono::steady_clock;
const Clock::time_point origin = Clock::now();

double now_ns() { return std::chrono::duration<double, std::nano>(Clock::now() - origin).count(); }

struct Received {
    std::vector<double> latencies_ns;  // sized before the scheduler starts: the sink allocates nothing
    std::atomic<size_t> count{0};
    std::atomic<long> others{0};  // messages other than voltageChange
};

void on_outlet(const char *, int, t_symbol *selector, long argc, const t_atom *argv, void *context)
{
    const double arrived = now_ns();
    auto *r = static_cast<Received *>(context);
    if (std::strcmp(selector->s_name, "attach") == 0)
        return;
    if (std::strcmp(selector->s_name, "voltageChange") != 0 || argc != 1 || argv[0].a_type != A_FLOAT) {
        r->others.fetch_add(1);
        return;
    }
    size_t i = r->count.load(std::memory_order_relaxed);
    if (i < r->latencies_ns.size())
        r->latencies_ns[i] = arrived - static_cast<double>(argv[0].a_w.w_float);
    r->count.store(i + 1, std::memory_order_release);
}

double percentile(const std::vector<double> &sorted, double p)
{
    size_t i = static_cast<size_t>(p / 100.0 * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(i, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char **argv)
{
    const long count = argc > 1 ? std::atol(argv[1]) : 5000;
    const double scheduler_ms = argc > 2 ? std::atof(argv[2]) : 1.0;
    if (count < 1 || scheduler_ms <= 0) {
        std::fprintf(stderr, "usage: kelvane_event_latency [EVENTS [SCHEDULER_MS]]\n");
        return 2;
    }

    kvsim_reset();
    register_channel_class(latency_class, messages, events);
    maxhost_object *object = maxhost_create("v", "LatencyVoltageInput");
    char why[256] = {};
    if (!object || kvsim_attach(1, why, sizeof why) != 0) {
        std::fprintf(stderr, "no attached object: %s\n", why);
        return 1;
    }
    Received received;
    received.latencies_ns.resize(static_cast<size_t>(count));
    maxhost_set_outlet_sink(on_outlet, &received);
    maxhost_run_clocks();  // the attach message, before the timing starts
    maxhost_send(object, "start", "");
    auto *x = static_cast<ChannelObject *>(maxhost_record(object));
    maxhost_start_scheduler(scheduler_ms);

    // Events 0.5 to 2.5 ms apart (a fixed pseudo-random sequence), so that they fall at every
    // point of the scheduler's period; each call is stamped just before it is made.
    std::thread device([x, count] {
        uint64_t state = 0x9e3779b97f4a7c15u;
        Clock::time_point next = Clock::now();
        for (long i = 0; i < count; ++i) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            next += std::chrono::microseconds(500 + static_cast<long>((state >> 33) % 2001));
            std::this_thread::sleep_until(next);
            VoltageChange::on_event(handle_of(x), x, now_ns());
        }
    });
    device.join();
    const Clock::time_point give_up = Clock::now() + std::chrono::seconds(1);
    while (received.count.load(std::memory_order_acquire) < static_cast<size_t>(count) && Clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    maxhost_stop_scheduler();
    maxhost_set_outlet_sink(nullptr, nullptr);

    const size_t got = std::min(received.count.load(), static_cast<size_t>(count));
    const long faults = maxhost_thread_faults();
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    sched_getaffinity(0, sizeof cpus, &cpus);
    double load[3] = {};
    if (FILE *f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3)
            load[0] = load[1] = load[2] = -1;
        std::fclose(f);
    }
    std::printf("scheduler every %.3g ms; %ld events sent, %zu received; %d cores allowed; load average %.2f %.2f %.2f\n",
                scheduler_ms, count, got, CPU_COUNT(&cpus), load[0], load[1], load[2]);
    if (got > 0) {
        std::vector<double> sorted(received.latencies_ns.begin(), received.latencies_ns.begin() + static_cast<long>(got));
        std::sort(sorted.begin(), sorted.end());
        std::printf("latency, device call to outlet (us): min %.1f  median %.1f  90%% %.1f  99%% %.1f  99.9%% %.1f  max %.1f\n",
                    sorted.front() / 1e3, percentile(sorted, 50) / 1e3, percentile(sorted, 90) / 1e3,
                    percentile(sorted, 99) / 1e3, percentile(sorted, 99.9) / 1e3, sorted.back() / 1e3);
    }
    maxhost_free(object);
    kvsim_reset();
    // Every event must arrive, on the scheduler, and nothing else may be sent meanwhile.
    if (got != static_cast<size_t>(count) || faults != 0 || received.others.load() != 0) {
        std::fprintf(stderr, "%zu of %ld events arrived, %ld outlet calls off the scheduler, %ld other messages\n", got,
                     count, faults, received.others.load());
        return 1;
    }
    return 0;
}
