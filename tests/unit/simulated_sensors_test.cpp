// Live behaviour of the simulated environment sensors and touch input, on the library's own
// thread: readings reported only past their change trigger, a pH reading that the correction
// temperature scales about neutral, touches that end.
#include <kelvane22/CapacitiveTouch.h>
#include <kelvane22/LightSensor.h>
#include <kelvane22/PHSensor.h>
#include <kelvane22/simulation.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What a channel's handlers heard: readings, and the touch ends as NaN.
struct Heard {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<double> values;

    static void value(KelvaneHandle, void *self, double v) { static_cast<Heard *>(self)->add(v); }
    static void end(KelvaneHandle, void *self) { static_cast<Heard *>(self)->add(std::nan("")); }
    void add(double v)
    {
        std::lock_guard<std::mutex> hold(lock);
        values.push_back(v);
        changed.notify_all();
    }
    // Waits until `done` holds of what was heard, or the time is up; gives what was heard.
    template <class Done>
    std::vector<double> until(Done done, std::chrono::seconds limit = 10s)
    {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait_for(hold, limit, [&] { return done(values); });
        return values;
    }
    std::vector<double> take(size_t count)
    {
        auto seen = until([count](const std::vector<double> &v) { return v.size() >= count; });
        std::lock_guard<std::mutex> hold(lock);
        values.clear();
        return seen;
    }
};

// A channel in live mode and what its handlers heard.
struct LiveChannel {
    KelvaneHandle handle = nullptr;
    Heard heard;
    template <class Create>
    explicit LiveChannel(Create create)
    {
        kvsim_reset();
        EXPECT_EQ(create(&handle), 0);
    }
    // Opens the channel, waits until the library has attached it and sets its data interval.
    void open(int32_t (*set_data_interval)(KelvaneHandle, uint32_t), uint32_t ms)
    {
        ASSERT_EQ(Kelvane_open(handle), 0);
        kvsim_set_live(1);
        int32_t attached = 0;
        for (auto waited = 0ms; !attached && waited < 2000ms; waited += 5ms) {
            std::this_thread::sleep_for(5ms);
            Kelvane_getAttached(handle, &attached);
        }
        ASSERT_TRUE(attached);
        ASSERT_EQ(set_data_interval(handle, ms), 0);
    }
    ~LiveChannel()
    {
        kvsim_set_live(0);
        kvsim_reset();
    }
};

double mean(const std::vector<double> &values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum / static_cast<double>(values.size());
}

}  // namespace

TEST(SimulatedSensors, AReadingIsReportedOnlyPastItsChangeTrigger)
{
    LiveChannel light(KelvaneLightSensor_create);
    Heard &heard = light.heard;
    ASSERT_EQ(KelvaneLightSensor_setOnIlluminanceChangeHandler(light.handle, &Heard::value, &heard), 0);
    light.open(KelvaneLightSensor_setDataInterval, 125);
    ASSERT_EQ(KelvaneLightSensor_setIlluminanceChangeTrigger(light.handle, 5.0), 0);
    heard.take(1);  // may have been measured against the trigger before

    std::vector<double> seen = heard.take(4);
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GT(std::fabs(seen[i] - seen[i - 1]), 5.0) << "reading " << i;
    for (double lux : seen)
        EXPECT_TRUE(lux > 150 && lux < 500) << lux;
}

TEST(SimulatedSensors, TheCorrectionTemperatureScalesThePHAboutNeutral)
{
    LiveChannel ph(KelvanePHSensor_create);
    Heard &heard = ph.heard;
    ASSERT_EQ(KelvanePHSensor_setOnPHChangeHandler(ph.handle, &Heard::value, &heard), 0);
    ph.open(KelvanePHSensor_setDataInterval, 100);

    heard.take(2);
    double at_25 = mean(heard.take(3));
    ASSERT_EQ(KelvanePHSensor_setCorrectionTemperature(ph.handle, 100.0), 0);
    heard.take(2);  // readings made before the change may still arrive
    double at_100 = mean(heard.take(3));

    EXPECT_GT(at_25, 7.7);
    EXPECT_LT(at_25, 8.5);
    // The electrode slope goes with the absolute temperature: the reading's distance from
    // neutral shrinks by 298.15 / 373.15.
    EXPECT_NEAR((at_100 - 7.0) / (at_25 - 7.0), 298.15 / 373.15, 0.03);
}

TEST(SimulatedSensors, TouchesCarryTheirValueAndEnd)
{
    LiveChannel touch(KelvaneCapacitiveTouch_create);
    Heard &heard = touch.heard;
    ASSERT_EQ(KelvaneCapacitiveTouch_setOnTouchHandler(touch.handle, &Heard::value, &heard), 0);
    ASSERT_EQ(KelvaneCapacitiveTouch_setOnTouchEndHandler(touch.handle, &Heard::end, &heard), 0);
    touch.open(KelvaneCapacitiveTouch_setDataInterval, 20);
    ASSERT_EQ(KelvaneCapacitiveTouch_setTouchValueChangeTrigger(touch.handle, 0.05), 0);

    auto two_ends = [](const std::vector<double> &v) {
        int ends = 0;
        for (double x : v)
            ends += std::isnan(x);
        return ends >= 2;
    };
    std::vector<double> seen = heard.until(two_ends, 20s);
    ASSERT_TRUE(two_ends(seen)) << seen.size() << " events";
    double sensitivity = 0;
    ASSERT_EQ(KelvaneCapacitiveTouch_getSensitivity(touch.handle, &sensitivity), 0);
    bool touched = false;
    double last = 0;
    for (double v : seen) {
        if (std::isnan(v)) {
            EXPECT_TRUE(touched) << "a touch ended that had not begun";
            touched = false;
            continue;
        }
        // A touch is counted above the sensitivity's threshold and reported again while held
        // only past the change trigger.
        EXPECT_GT(v, 0.95 - 0.9 * sensitivity);
        EXPECT_LE(v, 1.0);
        if (touched) {
            EXPECT_GT(std::fabs(v - last), 0.05);
        }
        touched = true;
        last = v;
    }
}
