// The command-line host's transcript: a live run streams what it prints and keeps only what
// its waits can still match.
#include "script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using kelvane_host::Output;

TEST(ScriptOutput, APrintingRunKeepsBoundedMemoryAndStillFindsWhatItWaitsFor)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE *)> sink(std::tmpfile(), &std::fclose);
    ASSERT_TRUE(sink);
    Output output(true, sink.get());
    // A long fast stream nobody waits for, with a rare message among it.
    for (int i = 0; i < 20000; ++i) {
        output.add("imu[0]: spatialData 0.1 0.2 0.3 0. 0. 0. 0. 0. 0. " + std::to_string(i));
        if (i == 15000)
            output.add("imu[0]: attach");
        if (i % 1000 == 0)
            output.add("post: a console line");
    }
    EXPECT_LE(output.kept(), 2 * 4096u);
    EXPECT_TRUE(output.lines().empty());
    EXPECT_TRUE(output.wait_for("imu", "attach", 0));
    EXPECT_TRUE(output.wait_for("imu", "spatialData", 0));  // one that came after the attach
    EXPECT_FALSE(output.wait_for("imu", "attach", 0));
    EXPECT_FALSE(output.wait_for("other", "spatialData", 0));
}

TEST(ScriptOutput, ACheckKeepsTheWholeTranscript)
{
    Output output(false);
    output.add("a[0]: attach");
    output.add("post: text[1]: not an outlet line");
    EXPECT_EQ(output.lines().size(), 2u);
    EXPECT_TRUE(output.wait_for("a", "attach", 0));
    EXPECT_FALSE(output.wait_for("post: text", "not", 0));
}
