// Device events reach the patch on the host's scheduler: each handler queues its message in its
// object's queue and the object's clock sends the queue. Each kind of event (attach, detach, an
// error event, a one-value event, a list event, a text event) in each situation that decides
// whether it leaves: started, stopped before the scheduler came, freed with events queued, and
// a queue that overflowed while the scheduler fell behind.
#include "console_capture.h"

#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct EventKind {
    const char *name;
    const char *box;        // the class whose channel reports it
    bool data;              // a data event, sent only while started
    int (*fire)(int id);    // the device reports it
    const char *expected;   // what leaves the object, from "o["
};

int fire_attach(int id) { return kvsim_attach(id, nullptr, 0); }
int fire_detach(int id) { return kvsim_detach(id, nullptr, 0); }
int fire_error(int id) { return kvsim_error_event(id, 5, "Input/output error", nullptr, 0); }
int fire_voltage(int id) { return kvsim_data_event(id, "voltageChange", "1.5", nullptr, 0); }
int fire_acceleration(int id) { return kvsim_data_event(id, "accelerationChange", "-2 3 0.75 132", nullptr, 0); }
int fire_tag(int id) { return kvsim_data_event(id, "tag", "kelvane-demo 3", nullptr, 0); }

const EventKind kinds[] = {
    {"attach", "KelvaneVoltageInput", false, fire_attach, "o[0]: attach"},
    {"detach", "KelvaneVoltageInput", false, fire_detach, "o[0]: detach"},
    {"error event", "KelvaneVoltageInput", false, fire_error, "o[1]: errorevent 5 \"Input/output error\""},
    {"one-value event", "KelvaneVoltageInput", true, fire_voltage, "o[0]: voltageChange 1.5"},
    {"list event", "KelvaneAccelerometer", true, fire_acceleration, "o[0]: accelerationChange -2.0 3.0 0.75 132.0"},
    {"text event", "KelvaneRFID", true, fire_tag, "o[0]: tag \"kelvane-demo\""},
};

// How many lines begin with `prefix`.
size_t count_of(const std::vector<std::string> &lines, const std::string &prefix)
{
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string &l) { return l.rfind(prefix, 0) == 0; }));
}

// An object "o" of the class, on the first channel of a fresh deterministic library, started;
// null when it could not be made or started.
maxhost_object *started_object(const char *box)
{
    maxhost_set_externals_dir(KELVANE_EXTERNALS_DIR);
    kvsim_set_live(0);
    kvsim_reset();
    maxhost_object *o = maxhost_create("o", box);
    if (o && maxhost_send(o, "start", "") != 0) {
        maxhost_free(o);
        return nullptr;
    }
    return o;
}

void PrintTo(const EventKind &kind, std::ostream *out) { *out << kind.name; }

class EventDelivery : public ::testing::TestWithParam<EventKind> {
protected:
    void SetUp() override
    {
        object_ = started_object(GetParam().box);
        ASSERT_NE(object_, nullptr);
        // The device attaches (detach needs it) and what that sent is out of the way.
        ASSERT_EQ(kvsim_attach(1, nullptr, 0), 0);
        if (GetParam().fire == fire_attach) {
            ASSERT_EQ(kvsim_detach(1, nullptr, 0), 0);
        }
        maxhost_run_clocks();
        console_.lines.clear();
    }
    void TearDown() override
    {
        if (object_)
            maxhost_free(object_);
        kvsim_reset();
    }
    maxhost_object *object_ = nullptr;
    ConsoleCapture console_;
};

TEST_P(EventDelivery, StartedLeavesOnTheSchedulerNotBefore)
{
    const EventKind &kind = GetParam();
    ASSERT_EQ(kind.fire(1), 0);
    EXPECT_EQ(count_of(console_.lines, kind.expected), 0u) << "sent before the scheduler ran";
    EXPECT_GE(maxhost_run_clocks(), 1);
    EXPECT_EQ(count_of(console_.lines, kind.expected), 1u);
    EXPECT_EQ(maxhost_run_clocks(), 0) << "the clock ran again with nothing queued";
}

TEST_P(EventDelivery, StopBeforeTheSchedulerDropsDataEventsOnly)
{
    const EventKind &kind = GetParam();
    ASSERT_EQ(kind.fire(1), 0);
    ASSERT_EQ(maxhost_send(object_, "stop", ""), 0);
    ASSERT_EQ(maxhost_send(object_, "start", ""), 0);  // started again: still not sent
    maxhost_run_clocks();
    EXPECT_EQ(count_of(console_.lines, kind.expected), kind.data ? 0u : 1u);
}

TEST_P(EventDelivery, FreedWithEventsQueuedSendsNothing)
{
    const EventKind &kind = GetParam();
    ASSERT_EQ(kind.fire(1), 0);
    maxhost_free(object_);
    object_ = nullptr;
    EXPECT_EQ(maxhost_run_clocks(), 0);
    EXPECT_EQ(count_of(console_.lines, "o["), 0u);
}

// The scheduler falls behind a device that reports at once more than the queue holds: the newest
// data events are dropped, attach, detach and error events still find room behind them, and one
// line says how many were dropped, once for the burst.
TEST_P(EventDelivery, OverflowDropsTheNewestDataEventsAndSaysSoOnce)
{
    const EventKind &kind = GetParam();
    // The burst: the kind itself when it is a data event, else the voltage input's numbered
    // voltages, which show which were kept.
    const bool numbered = !kind.data || kind.fire == fire_voltage;
    auto flood = [&](int i) {
        return numbered ? kvsim_data_event(1, "voltageChange", std::to_string(i).c_str(), nullptr, 0) : kind.fire(1);
    };
    const std::string flood_line = numbered ? "o[0]: voltageChange " : kind.expected;
    constexpr int kBurst = 5000;
    if (kind.fire == fire_attach) {  // left detached: the burst needs the device, then it goes and comes
        ASSERT_EQ(kvsim_attach(1, nullptr, 0), 0);
        maxhost_run_clocks();
        console_.lines.clear();
    }
    for (int i = 0; i < kBurst; ++i) {
        ASSERT_EQ(flood(i), 0);
    }
    if (kind.fire == fire_attach) {
        ASSERT_EQ(kvsim_detach(1, nullptr, 0), 0);
    }
    if (!kind.data) {
        ASSERT_EQ(kind.fire(1), 0);
    }
    maxhost_run_clocks();
    const size_t sent = count_of(console_.lines, flood_line);
    EXPECT_GT(sent, 250u) << "the queue holds less than a quarter second of events at 1 ms";
    EXPECT_LT(sent, static_cast<size_t>(kBurst));
    const std::string report = "post: " + std::string(kind.box) + ": " + std::to_string(kBurst - sent) + " events dropped: ";
    EXPECT_EQ(count_of(console_.lines, report), 1u);
    EXPECT_EQ(count_of(console_.lines, "post:"), 1u);
    ASSERT_FALSE(console_.lines.empty());
    EXPECT_EQ(console_.lines.back().rfind(report, 0), 0u) << "the report follows the events sent";
    if (numbered) {  // the oldest were kept
        EXPECT_EQ(count_of(console_.lines, "o[0]: voltageChange " + std::to_string(sent - 1) + ".0"), 1u);
    }
    if (!kind.data) {
        ASSERT_GE(console_.lines.size(), 2u);
        EXPECT_EQ(console_.lines[console_.lines.size() - 2], kind.expected) << "lost behind the burst";
    }
    if (kind.fire == fire_detach) {  // the next burst needs the device back
        ASSERT_EQ(kvsim_attach(1, nullptr, 0), 0);
        maxhost_run_clocks();
    }
    console_.lines.clear();
    ASSERT_EQ(flood(7), 0);
    maxhost_run_clocks();
    ASSERT_EQ(console_.lines.size(), 1u) << "after the burst: the event, and no second report";
    EXPECT_EQ(console_.lines[0].rfind(flood_line, 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EventDelivery, ::testing::ValuesIn(kinds), [](const auto &info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// Events keep the order in which the device library called the handlers, whatever their kind,
// also when they come from a thread of the library's own.
TEST(EventOrder, KeptAcrossKindsAndFromAnotherThread)
{
    ConsoleCapture console;
    maxhost_object *o = started_object("KelvaneVoltageInput");
    ASSERT_NE(o, nullptr);
    std::thread device([] {
        kvsim_attach(1, nullptr, 0);
        kvsim_data_event(1, "voltageChange", "1", nullptr, 0);
        kvsim_error_event(1, 5, "Input/output error", nullptr, 0);
        kvsim_data_event(1, "voltageChange", "2", nullptr, 0);
        kvsim_detach(1, nullptr, 0);
    });
    device.join();
    EXPECT_TRUE(console.lines.empty());
    maxhost_run_clocks();
    maxhost_free(o);
    kvsim_reset();
    const std::vector<std::string> expected = {"o[0]: attach", "o[0]: voltageChange 1.0",
                                               "o[1]: errorevent 5 \"Input/output error\"", "o[0]: voltageChange 2.0",
                                               "o[0]: detach"};
    EXPECT_EQ(console.lines, expected);
    EXPECT_EQ(maxhost_thread_faults(), 0);
}

// The host's scheduler thread sends what a device thread queued; nothing leaves on the device's.
TEST(EventOrder, SchedulerThreadSendsWhatALibraryThreadQueued)
{
    struct Seen {
        std::mutex mutex;
        std::vector<std::string> lines;
        bool all_on_scheduler = true;
    } seen;
    maxhost_set_sink(
        [](const char *line, void *context) {
            auto *s = static_cast<Seen *>(context);
            std::lock_guard<std::mutex> lock(s->mutex);
            s->lines.push_back(line);
            s->all_on_scheduler = s->all_on_scheduler && systhread_istimerthread();
        },
        &seen);
    maxhost_object *o = started_object("KelvaneVoltageInput");
    ASSERT_NE(o, nullptr);
    maxhost_start_scheduler(1.0);
    std::thread([] {
        kvsim_attach(1, nullptr, 0);
        kvsim_data_event(1, "voltageChange", "1", nullptr, 0);
    }).join();
    auto count = [&seen] {
        std::lock_guard<std::mutex> lock(seen.mutex);
        return seen.lines.size();
    };
    // The scheduler sends within a tick; the wait is generous for a loaded machine.
    for (int i = 0; i < 5000 && count() < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    maxhost_stop_scheduler();
    maxhost_free(o);
    kvsim_reset();
    maxhost_set_sink(nullptr, nullptr);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"o[0]: attach", "o[0]: voltageChange 1.0"}));
    EXPECT_TRUE(seen.all_on_scheduler);
}

}  // namespace
