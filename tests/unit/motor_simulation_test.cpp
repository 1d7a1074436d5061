// The simulated motors' live behaviour: what a patch sees of a motor moving on its own.
// Real threads, since the library's thread is what moves them.
#include <kelvane22/BLDCMotor.h>
#include <kelvane22/Stepper.h>
#include <kelvane22/simulation.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The data events of one channel in the order they came.
struct Recorder {
    struct Entry {
        std::string event;
        double value;
    };
    // Handlers add entries on the library's thread while the test reads them on its own.
    std::mutex lock;
    std::vector<Entry> entries;

    void add(const char *event, double value = 0)
    {
        std::lock_guard<std::mutex> guard(lock);
        entries.push_back({event, value});
    }
    // Returns a copy, so callers can go through the events without holding the lock while more
    // arrive.
    std::vector<Entry> all()
    {
        std::lock_guard<std::mutex> guard(lock);
        return entries;
    }
    // Stops are recorded with the value 0, so the size of values("stopped") is the number of
    // stops.
    std::vector<double> values(const std::string &event)
    {
        std::vector<double> found;
        for (const Entry &e : all())
            if (e.event == event)
                found.push_back(e.value);
        return found;
    }
    // Waits until `done` holds of the events so far; false after five seconds.
    template <class Done>
    bool wait(Done done)
    {
        // 2500 turns of 2 ms make the five seconds. The lock is free during the sleep, so handlers
        // can go on adding.
        for (int i = 0; i < 2500; ++i) {
            if (done(all()))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

// The event's name is a template argument, so each event gets a plain function with the handler's
// signature, and the context pointer is left free for the recorder.
template <const char *Event>
void record(KelvaneHandle, void *context, double value)
{
    static_cast<Recorder *>(context)->add(Event, value);
}
void record_stop(KelvaneHandle, void *context) { static_cast<Recorder *>(context)->add("stopped"); }

// Named arrays, because a string literal cannot be a template argument.
const char position_change[] = "positionChange";
const char velocity_change[] = "velocityChange";
const char velocity_update[] = "velocityUpdate";
const char braking_change[] = "brakingStrengthChange";

bool stopped(const std::vector<Recorder::Entry> &entries)
{
    return !entries.empty() && entries.back().event == "stopped";
}

// A stepper opened and attached, its events going to `recorder`, its data interval 100 ms.
KelvaneHandle open_stepper(Recorder &recorder)
{
    // The ID is read before the channel is created, so that it is the one the new channel gets;
    // the attach below needs it to find that channel.
    kvsim_reset();
    int id = kvsim_next_channel_id();
    KelvaneHandle h = nullptr;
    EXPECT_EQ(KelvaneStepper_create(&h), 0);
    EXPECT_EQ(Kelvane_open(h), 0);
    EXPECT_EQ(kvsim_attach(id, nullptr, 0), 0);
    EXPECT_EQ(KelvaneStepper_setOnPositionChangeHandler(h, &record<position_change>, &recorder), 0);
    EXPECT_EQ(KelvaneStepper_setOnVelocityChangeHandler(h, &record<velocity_change>, &recorder), 0);
    EXPECT_EQ(KelvaneStepper_setOnStoppedHandler(h, &record_stop, &recorder), 0);
    EXPECT_EQ(KelvaneStepper_setDataInterval(h, 100), 0);
    return h;
}

// Live motion is switched off before the channel is deleted. The recorder is a local of the
// calling test and outlives this call, so handlers do not lose their context.
void close(KelvaneHandle &h)
{
    kvsim_set_live(0);
    EXPECT_EQ(KelvaneStepper_delete(&h), 0);
    kvsim_reset();
}

}  // namespace

TEST(MotorSimulation, StepperMovesToItsTargetWithinItsVelocityLimitAndAcceleration)
{
    Recorder recorder;
    KelvaneHandle h = open_stepper(recorder);
    // In units of half a sixteenth step: the device's limits and the motion scale alike.
    const double factor = 0.5, limit = 1500, acceleration = 5000, start = 250, target = 1250, dt = 0.1;
    // The factor comes first because the values set after it are given in rescaled units.
    ASSERT_EQ(KelvaneStepper_setRescaleFactor(h, factor), 0);
    ASSERT_EQ(KelvaneStepper_addPositionOffset(h, start), 0);
    ASSERT_EQ(KelvaneStepper_setVelocityLimit(h, limit), 0);
    ASSERT_EQ(KelvaneStepper_setAcceleration(h, acceleration), 0);
    ASSERT_EQ(KelvaneStepper_setTargetPosition(h, target), 0);
    ASSERT_EQ(KelvaneStepper_setEngaged(h, 1), 0);
    kvsim_set_live(1);
    ASSERT_TRUE(recorder.wait(stopped)) << "the stepper never stopped";
    // Two more data intervals go by, so a second stop or a late movement would be recorded and
    // fail the checks below.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    kvsim_set_live(0);

    std::vector<double> positions = recorder.values(position_change);
    std::vector<double> velocities = recorder.values(velocity_change);
    ASSERT_GE(positions.size(), 3u);
    double previous = start;
    for (double p : positions) {
        // Strictly greater, so a repeated position fails as well as a step back; the first must
        // already lie beyond the start.
        EXPECT_GT(p, previous) << "the position goes straight to the target";
        EXPECT_LE(p, target) << "the position never passes the target";
        previous = p;
    }
    EXPECT_EQ(positions.back(), target);
    double before = 0, fastest = 0;
    for (double v : velocities) {
        // The factor 1 + 1e-9 leaves room for floating-point rounding alone.
        EXPECT_LE(std::fabs(v), limit * (1 + 1e-9));
        EXPECT_LE(std::fabs(v - before), acceleration * dt * (1 + 1e-9)) << "from " << before << " to " << v;
        fastest = std::max(fastest, v);
        before = v;
    }
    EXPECT_EQ(fastest, limit) << "a long enough move reaches the velocity limit";
    EXPECT_EQ(velocities.back(), 0.0);

    // One stop, after the last movement; and nothing more once it stands.
    auto entries = recorder.all();
    EXPECT_EQ(recorder.values("stopped").size(), 1u);
    EXPECT_EQ(entries.back().event, "stopped");
    double position = 0;
    // Starts at 1, so a getter that wrote nothing would fail the check for 0.
    int32_t moving = 1;
    EXPECT_EQ(KelvaneStepper_getPosition(h, &position), 0);
    EXPECT_EQ(KelvaneStepper_getIsMoving(h, &moving), 0);
    EXPECT_EQ(position, target);
    EXPECT_EQ(moving, 0);
    close(h);
}

TEST(MotorSimulation, StepperStandsWhileNotEngagedAndStopsWhenLetGo)
{
    Recorder recorder;
    KelvaneHandle h = open_stepper(recorder);
    // Too far to reach during the test, so the stop below comes from letting go and not from
    // arriving.
    ASSERT_EQ(KelvaneStepper_setTargetPosition(h, 100000), 0);
    kvsim_set_live(1);
    // Spans three data intervals, enough for a movement to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    EXPECT_TRUE(recorder.all().empty()) << "a motor that is not engaged moved";

    ASSERT_EQ(KelvaneStepper_setEngaged(h, 1), 0);
    ASSERT_TRUE(recorder.wait([](const auto &entries) { return entries.size() >= 4; }));
    ASSERT_EQ(KelvaneStepper_setEngaged(h, 0), 0);
    ASSERT_TRUE(recorder.wait(stopped));
    // Read after the stop event, so any movement between the release and the stop is already
    // included.
    double at_release = recorder.values(position_change).back();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    kvsim_set_live(0);
    EXPECT_EQ(recorder.values(position_change).back(), at_release);
    EXPECT_EQ(recorder.values(velocity_change).back(), 0.0);
    EXPECT_LT(at_release, 100000);
    close(h);
}

TEST(MotorSimulation, BLDCMotorVelocityFollowsTheTargetAndItsPositionIntegratesIt)
{
    kvsim_reset();
    Recorder recorder;
    int id = kvsim_next_channel_id();
    KelvaneHandle h = nullptr;
    ASSERT_EQ(KelvaneBLDCMotor_create(&h), 0);
    ASSERT_EQ(Kelvane_open(h), 0);
    ASSERT_EQ(kvsim_attach(id, nullptr, 0), 0);
    ASSERT_EQ(KelvaneBLDCMotor_setOnBrakingStrengthChangeHandler(h, &record<braking_change>, &recorder), 0);
    ASSERT_EQ(KelvaneBLDCMotor_setOnPositionChangeHandler(h, &record<position_change>, &recorder), 0);
    ASSERT_EQ(KelvaneBLDCMotor_setOnVelocityUpdateHandler(h, &record<velocity_update>, &recorder), 0);
    // At most 4 * 0.1 = 0.4 an interval: from 0 to 1.0 takes at least three updates, from 1.0 to
    // -0.5 at least four.
    const double acceleration = 4, dt = 0.1;
    ASSERT_EQ(KelvaneBLDCMotor_setDataInterval(h, 100), 0);
    ASSERT_EQ(KelvaneBLDCMotor_setAcceleration(h, acceleration), 0);
    ASSERT_EQ(KelvaneBLDCMotor_setTargetBrakingStrength(h, 0.5), 0);
    ASSERT_EQ(KelvaneBLDCMotor_setTargetVelocity(h, 1.0), 0);
    kvsim_set_live(1);
    // Searches backwards for the latest velocity update, since position events may follow it. The
    // comparison is exact, so the ramp must end on the target itself.
    auto reached = [](double v) {
        return [v](const auto &entries) {
            for (auto e = entries.rbegin(); e != entries.rend(); ++e)
                if (e->event == velocity_update)
                    return e->value == v;
            return false;
        };
    };
    ASSERT_TRUE(recorder.wait(reached(1.0)));
    ASSERT_EQ(KelvaneBLDCMotor_setTargetVelocity(h, -0.5), 0);
    ASSERT_TRUE(recorder.wait(reached(-0.5)));
    ASSERT_EQ(KelvaneBLDCMotor_setTargetVelocity(h, 0.0), 0);
    ASSERT_TRUE(recorder.wait([](const auto &entries) { return !entries.empty() && entries.back().event == braking_change; }));
    kvsim_set_live(0);

    // The velocity ramps at the acceleration; each position step has the velocity's sign and size.
    double velocity = 0, position = 0, step_per_velocity = 0;
    // Each position is measured against the last velocity recorded before it, so this needs the
    // velocity event to come ahead of the position event it explains.
    for (const auto &e : recorder.all()) {
        if (e.event == velocity_update) {
            EXPECT_LE(std::fabs(e.value - velocity), acceleration * dt * (1 + 1e-9));
            velocity = e.value;
        } else if (e.event == position_change) {
            double step = e.value - position;
            // Must end the test on failure, as the next lines divide by the velocity.
            ASSERT_NE(velocity, 0.0) << "a motor at rest does not turn";
            EXPECT_GT(step / velocity, 0.0);
            // The first step sets the ratio and later ones must match it within a millionth, so
            // the test needs no number for position units per velocity. In reverse both signs are
            // negative and the ratio stays positive.
            if (step_per_velocity == 0)
                step_per_velocity = step / velocity;
            EXPECT_NEAR(step / velocity, step_per_velocity, 1e-6 * step_per_velocity);
            position = e.value;
        }
    }
    std::vector<double> braking = recorder.values(braking_change);
    // The strength was set before the motor started, yet one event is expected in the whole run,
    // and the wait above ended with it as the latest.
    EXPECT_EQ(braking, std::vector<double>{0.5}) << "the brake holds only once the motor stands";
    double read = 0;
    EXPECT_EQ(KelvaneBLDCMotor_getPosition(h, &read), 0);
    EXPECT_EQ(read, position);
    EXPECT_EQ(KelvaneBLDCMotor_delete(&h), 0);
    kvsim_reset();
}
