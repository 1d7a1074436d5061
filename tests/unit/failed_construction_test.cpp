// Every way a channel box can fail to be made leaves nothing behind: no channel in the library,
// no record or outlet in the host (LeakSanitizer sees any that stay), and one line saying why.
#include "console_capture.h"

#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define KELVANE_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define KELVANE_LEAK_CHECK 1
#endif
#endif

namespace {

struct Failure {
    const char *topic;
    const char *arguments;                   // after the class name
    std::vector<const char *> fail;          // calls refused, in order ("*" stands for the class)
    const char *says;                        // a console line that names the cause
};

const Failure failures[] = {
    {"unsupported argument", "nonsense=1", {}, "post: unsupported argument: nonsense=1"},
    {"a number as argument", "5", {}, "post: unsupported argument: 5"},
    {"remote and local", "remote=1 local=1", {}, "post: remote and local both defined"},
    {"create refused", "", {"*_create"}, "could not create object"},
    {"open refused", "hubport=2", {"Kelvane_open"}, "post: open failed"},
    {"open and delete refused", "", {"Kelvane_open", "*_delete"}, "post: open failed"},
};

const char *const classes[] = {"KelvaneDigitalInput", "KelvaneDCMotor", "KelvaneRFID",   "KelvaneSpatial",
                               "KelvaneLCD",          "KelvaneStepper", "KelvaneGPS",    "KelvaneFrequencyCounter"};

}  // namespace

TEST(FailedConstruction, ReleasesEverythingItBuilt)
{
    maxhost_set_externals_dir(KELVANE_EXTERNALS_DIR);
    kvsim_set_live(0);
    for (const char *cls : classes) {
        for (const Failure &f : failures) {
            SCOPED_TRACE(std::string(cls) + ": " + f.topic);
            kvsim_reset();
            ConsoleCapture console;
            char why[128];
            for (std::string call : f.fail) {
                if (call[0] == '*')
                    call = cls + call.substr(1);
                ASSERT_EQ(kvsim_fail_next(call.c_str(), 5, why, sizeof why), 0) << why;
            }
            const int first = kvsim_next_channel_id();
            EXPECT_EQ(maxhost_create("x", (std::string(cls) + " " + f.arguments).c_str()), nullptr);
            EXPECT_TRUE(console.has(f.says)) << "no line with: " << f.says;
            EXPECT_TRUE(console.has(std::string(cls) + ": could not create object"));
            for (int id = first; id < kvsim_next_channel_id(); ++id)
                EXPECT_FALSE(kvsim_channel_exists(id)) << "channel #" << id << " left in the library";
        }
    }
    kvsim_reset();
#if defined(KELVANE_LEAK_CHECK)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}
