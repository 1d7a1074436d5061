// The simulated device library's promise to its callers: once a channel's delete returns, none
// of its handlers is running and none runs again. Real threads, since that is what it is about.
#include <kelvane22/DigitalInput.h>
#include <kelvane22/simulation.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

struct AttachProbe {
    std::atomic<int> calls{0};
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
};

void slow_attach(KelvaneHandle, void *context)
{
    auto *probe = static_cast<AttachProbe *>(context);
    probe->inside = true;
    ++probe->calls;
    while (!probe->release)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    probe->inside = false;
}

}  // namespace

TEST(DeviceLibrary, DeleteWaitsForARunningHandlerAndNoneRunsAfterwards)
{
    kvsim_reset();
    AttachProbe probe;
    KelvaneHandle channel = nullptr;
    ASSERT_EQ(KelvaneDigitalInput_create(&channel), 0);
    ASSERT_EQ(Kelvane_setOnAttachHandler(channel, &slow_attach, &probe), 0);
    ASSERT_EQ(Kelvane_open(channel), 0);
    kvsim_set_live(1);
    while (!probe.inside)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    std::atomic<bool> deleted{false};
    std::thread deleter([&] {
        KelvaneDigitalInput_delete(&channel);
        deleted = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(deleted) << "delete returned while the attach handler was still running";
    probe.release = true;
    deleter.join();
    EXPECT_FALSE(probe.inside);
    EXPECT_EQ(channel, nullptr);

    // The library thread goes on ticking; the deleted channel is never heard of again.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    kvsim_set_live(0);
    EXPECT_EQ(probe.calls, 1);
    kvsim_reset();
}

TEST(DeviceLibrary, CallsOnADeletedHandleAreRefused)
{
    kvsim_reset();
    KelvaneHandle channel = nullptr;
    ASSERT_EQ(KelvaneDigitalInput_create(&channel), 0);
    KelvaneHandle stale = channel;
    ASSERT_EQ(KelvaneDigitalInput_delete(&channel), 0);
    int32_t state = 0;
    EXPECT_EQ(KelvaneDigitalInput_getState(stale, &state), KELVANE_EINVAL);
    EXPECT_EQ(Kelvane_open(stale), KELVANE_EINVAL);
    EXPECT_EQ(KelvaneDigitalInput_delete(&stale), KELVANE_EINVAL);
}
