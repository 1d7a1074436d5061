// The host lets outlets be called from its main thread and its scheduler only. Every test of
// this program is held to it: a test during which anything sent from another thread fails,
// and so does the run.
#include <maxhost.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

class OutletsOnHostThreadsOnly : public ::testing::EmptyTestEventListener {
    long before_ = 0;
    void OnTestStart(const ::testing::TestInfo &) override { before_ = maxhost_thread_faults(); }
    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        if (long faults = maxhost_thread_faults() - before_)
            ADD_FAILURE() << info.name() << ": " << faults << " outlet call(s) from a thread other than the host's main "
                          << "thread and its scheduler";
    }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new OutletsOnHostThreadsOnly);
    return true;
}();

}  // namespace

// The fixture the check must catch, run on its own (tests/CMakeLists.txt): an external that sends
// from a thread of its own. The host says so on its console; the listener above fails the test.
TEST(StrictThreadCheck, DISABLED_OutletFromAnotherThreadFailsTheTest)
{
    ASSERT_TRUE(installed);
    std::string lines;
    maxhost_set_sink([](const char *line, void *all) { *static_cast<std::string *>(all) += std::string(line) + "\n"; },
                     &lines);
    maxhost_set_externals_dir(KELVANE_TEST_EXTERNALS_DIR);
    maxhost_object *sender = maxhost_create("s", "ThreadedSender");
    ASSERT_NE(sender, nullptr);
    ASSERT_EQ(maxhost_send(sender, "bang", ""), 0);
    maxhost_free(sender);
    maxhost_set_sink(nullptr, nullptr);
    EXPECT_NE(lines.find("error: s: outlet_anything called on a thread that is neither the main thread nor the scheduler "
                         "(fromAnotherThread)"),
              std::string::npos)
        << lines;
}
