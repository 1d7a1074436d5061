// [latency_probe COUNT INTERVAL_MS]: how long a device event takes from the device library's
// call to a patch. "start ID" starts a thread that, every INTERVAL_MS, calls the simulated
// library's kvsim_data_event for channel ID's voltageChange (the way a device library's own
// thread calls a handler), with the time of the call as the voltage: microseconds of the
// monotonic clock, modulo 2^24, which a Pure Data float holds exactly. Each float into the
// inlet is such a voltage, arrived now. "report" waits for the thread and posts
//   latency: N of COUNT arrived, in order: yes|no
//   latency: median M us, 99th percentile P us, max X us
// The time includes the library's parsing of the event's text, a few microseconds.
#include <m_pd.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

t_class *probe_class = nullptr;

constexpr uint32_t kWrap = 1u << 24;

using DataEvent = int (*)(int, const char *, const char *, char *, size_t);

uint32_t now_us()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count() % kWrap);
}

struct Probe {
    t_object header;
    int count;
    double interval_ms;
    std::thread *device;
    std::atomic<int> failures;
    std::vector<uint32_t> *latencies;  // microseconds, in the order the events arrived
    std::vector<uint32_t> *stamps;
};

void probe_float(Probe *x, t_floatarg value)
{
    const auto stamp = static_cast<uint32_t>(value);
    x->latencies->push_back((now_us() + kWrap - stamp) % kWrap);
    x->stamps->push_back(stamp);
}

void probe_start(Probe *x, t_floatarg id)
{
    auto fire = reinterpret_cast<DataEvent>(dlsym(RTLD_DEFAULT, "kvsim_data_event"));
    if (!fire) {
        pd_error(x, "latency_probe: no simulated device library loaded (make [kvsim] first)");
        return;
    }
    if (x->device) {
        pd_error(x, "latency_probe: started already");
        return;
    }
    const int channel = static_cast<int>(id);
    x->device = new std::thread([x, fire, channel] {
        const auto interval = std::chrono::duration<double, std::milli>(x->interval_ms);
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < x->count; ++i) {
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
            std::this_thread::sleep_until(next);
            char value[32];
            std::snprintf(value, sizeof value, "%u", static_cast<unsigned>(now_us()));
            char why[128];
            if (fire(channel, "voltageChange", value, why, sizeof why) != 0)
                ++x->failures;
        }
    });
}

void join(Probe *x)
{
    if (!x->device)
        return;
    x->device->join();
    delete x->device;
    x->device = nullptr;
}

void probe_report(Probe *x)
{
    join(x);
    std::vector<uint32_t> &stamps = *x->stamps;
    bool in_order = true;
    for (size_t i = 1; i < stamps.size(); ++i)
        if ((stamps[i] + kWrap - stamps[i - 1]) % kWrap >= kWrap / 2)
            in_order = false;
    post("latency: %zu of %d arrived, in order: %s, %d refused", stamps.size(), x->count, in_order ? "yes" : "no",
         x->failures.load());
    std::vector<uint32_t> sorted = *x->latencies;
    if (sorted.empty())
        return;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&sorted](double fraction) {
        return sorted[std::min(sorted.size() - 1, static_cast<size_t>(fraction * static_cast<double>(sorted.size())))];
    };
    post("latency: median %u us, 99th percentile %u us, max %u us", at(0.5), at(0.99), sorted.back());
}

void *probe_new(t_floatarg count, t_floatarg interval_ms)
{
    auto *x = reinterpret_cast<Probe *>(pd_new(probe_class));
    x->count = count > 0 ? static_cast<int>(count) : 1000;
    x->interval_ms = interval_ms > 0 ? interval_ms : 5;
    x->device = nullptr;
    new (&x->failures) std::atomic<int>(0);
    x->latencies = new std::vector<uint32_t>;
    x->stamps = new std::vector<uint32_t>;
    x->latencies->reserve(static_cast<size_t>(x->count));
    x->stamps->reserve(static_cast<size_t>(x->count));
    return x;
}

void probe_free(Probe *x)
{
    join(x);
    delete x->latencies;
    delete x->stamps;
}

template <class F>
t_method as_method(F f)
{
    return reinterpret_cast<t_method>(reinterpret_cast<void (*)()>(f));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void latency_probe_setup(void)
{
    probe_class = class_new(gensym("latency_probe"), reinterpret_cast<t_newmethod>(reinterpret_cast<void (*)()>(&probe_new)),
                            as_method(&probe_free), sizeof(Probe), CLASS_DEFAULT, A_DEFFLOAT, A_DEFFLOAT, A_NULL);
    class_addfloat(probe_class, as_method(&probe_float));
    class_addmethod(probe_class, as_method(&probe_start), gensym("start"), A_FLOAT, A_NULL);
    class_addmethod(probe_class, as_method(&probe_report), gensym("report"), A_NULL);
}
