// The network external as the host sees it: one outlet, no creation arguments, and nothing
// sent or called when it is made or freed.
#include "console_capture.h"

#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void collect_trace(const char *line, void *lines) { static_cast<std::vector<std::string> *>(lines)->push_back(line); }

}  // namespace

TEST(NetExternal, OneOutletAndNoDeviceCallWhenMadeOrFreed)
{
    ConsoleCapture console;
    std::vector<std::string> calls;
    maxhost_set_externals_dir(KELVANE_EXTERNALS_DIR);
    kvsim_reset();
    kvsim_set_trace(&collect_trace, &calls);
    maxhost_object *net = maxhost_create("net", "KelvaneNet");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(maxhost_outlet_count(net), 1);
    maxhost_free(net);
    kvsim_set_trace(nullptr, nullptr);
    EXPECT_TRUE(calls.empty()) << calls.front();
    EXPECT_TRUE(console.lines.empty()) << console.lines.front();
}
