/*
 * Checks the text that post_error sends to the console and the rule that turns message and event
 * names into selectors. The posting tests put a ConsoleCapture in place first and then compare
 * whole lines, so the prefix, punctuation and hex form are all fixed here. The selector tests run
 * tables of names through a caller's buffer.
 */
#include "channel_object.h"
#include "console_capture.h"

#include <gtest/gtest.h>

#include <string>

using namespace kelvane;

TEST(PostError, CodeZeroPostsTheTextAlone)
{
    ConsoleCapture console;
    post_error(0, "unsupported argument: %s", "x=1");
    EXPECT_EQ(console.lines, std::vector<std::string>{"post: unsupported argument: x=1"});
}

TEST(PostError, AddsLowerCaseHexCodeAndDescription)
{
    ConsoleCapture console;
    post_error(0x15, "failed to process arguments");
    post_error(0x3a, "%s() failed", "KelvaneDigitalInput_getState");
    // A negative code is printed as its 32 unsigned bits, so -1 becomes 0xffffffff.
    post_error(-1, "open failed");
    ASSERT_EQ(console.lines.size(), 3u);
    EXPECT_EQ(console.lines[0], "post: failed to process arguments: (0x15) Invalid argument");
    EXPECT_EQ(console.lines[1], "post: KelvaneDigitalInput_getState() failed: (0x3a) Unknown error code");
    EXPECT_EQ(console.lines[2], "post: open failed: (0xffffffff) Unknown error code");
}

TEST(PostError, TextIsCutAt255CharactersBeforeTheCode)
{
    ConsoleCapture console;
    std::string long_text(300, 'a');
    post_error(0, "%s", long_text.c_str());
    // The 'b' would be character 301 and is cut off, while the code and description are added
    // after the cut and stay whole.
    post_error(0x33, "%sb", long_text.c_str());
    ASSERT_EQ(console.lines.size(), 2u);
    EXPECT_EQ(console.lines[0], "post: " + std::string(255, 'a'));
    EXPECT_EQ(console.lines[1], "post: " + std::string(255, 'a') + ": (0x33) Value out of range");
}

TEST(SelectorRule, GettersAndEvents)
{
    // The first letter is lowered unless the second is a capital too: "DataInterval" becomes
    // "dataInterval", but "SPLRange" stays. "dB" is already lower case.
    const std::pair<const char *, const char *> getters[] = {
        {"getDataInterval", "dataInterval"},   {"getdB", "dB"},           {"getPH", "PH"},
        {"getSPLRange", "SPLRange"},           {"getLEDCurrentLimit", "LEDCurrentLimit"},
        {"getIOMode", "IOMode"},               {"getRTDType", "RTDType"}, {"getState", "state"},
        {"getLibraryVersion", "libraryVersion"}, {"getDeviceSKU", "deviceSKU"}, {"getDeviceID", "deviceID"},
    };
    char out[64];
    for (auto [message, selector] : getters) {
        selector_from_message(message, out, sizeof out);
        EXPECT_STREQ(out, selector) << message;
    }
    const std::pair<const char *, const char *> events[] = {
        {"StateChange", "stateChange"}, {"SPLChange", "SPLChange"}, {"VelocityUpdate", "velocityUpdate"}};
    for (auto [event, selector] : events) {
        selector_from_name(event, out, sizeof out);
        EXPECT_STREQ(out, selector) << event;
    }
}
