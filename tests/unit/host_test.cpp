// The host stand-in: files that are not externals refused, outlets of the variants, floats
// clamped where a long is expected.
#include "console_capture.h"

#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

TEST(Host, RefusesFilesThatAreNotExternals)
{
    ConsoleCapture console;
    EXPECT_EQ(maxhost_load("/nonexistent/Nothing.so"), -1);
    // The device library is a loadable file without a main of its own.
    std::string no_main = std::string(KELVANE_EXTERNALS_DIR) + "/../bin/" +
#if defined(_WIN32)
                          "kelvane22.dll";
#else
                          "libkelvane22.so";
#endif
    EXPECT_EQ(maxhost_load(no_main.c_str()), -1);
    ASSERT_EQ(console.lines.size(), 2u);
    EXPECT_NE(console.lines[0].find("cannot load"), std::string::npos) << console.lines[0];
    EXPECT_NE(console.lines[1].find("has no main"), std::string::npos) << console.lines[1];
    EXPECT_EQ(maxhost_create("x", "KelvaneNoSuchThing"), nullptr);
}

TEST(Host, OneOutletPerVariantAndOutletIndexFromTheLeft)
{
    ConsoleCapture console;
    maxhost_set_externals_dir(KELVANE_EXTERNALS_DIR);
    kvsim_reset();
    maxhost_object *di = maxhost_create("di", "KelvaneDigitalInput");
    ASSERT_NE(di, nullptr);
    EXPECT_EQ(maxhost_outlet_count(di), 2);
    char why[128];
    ASSERT_EQ(kvsim_error_event(1, 0x5, "Input/output error", why, sizeof why), 0) << why;
    ASSERT_EQ(kvsim_attach(1, why, sizeof why), 0) << why;
    maxhost_run_clocks();
    maxhost_free(di);
    kvsim_reset();
    const std::vector<std::string> expected = {"di[1]: errorevent 5 \"Input/output error\"", "di[0]: attach"};
    EXPECT_EQ(console.lines, expected);
}

// A float atom given for a long that the long cannot hold arrives clamped, never as the
// undefined result of the conversion, and the console says so (NaN, which has no nearest long,
// is refused: tests/host_core/bad_inputs.txt).
TEST(Host, FloatsBeyondTheLongAreClampedWithAWarning)
{
    ConsoleCapture console;
    maxhost_set_externals_dir(KELVANE_EXTERNALS_DIR);
    kvsim_reset();
    maxhost_object *di = maxhost_create("di", "KelvaneDigitalInput");
    ASSERT_NE(di, nullptr);
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double sent;
        t_atom_long expected;
    } cases[] = {
        {inf, std::numeric_limits<t_atom_long>::max()},
        {-inf, std::numeric_limits<t_atom_long>::min()},
        {-1e19, std::numeric_limits<t_atom_long>::min()},
        {1e19, std::numeric_limits<t_atom_long>::max()},
    };
    for (const auto &c : cases) {
        console.lines.clear();
        t_atom a{};
        atom_setfloat(&a, c.sent);
        ASSERT_EQ(maxhost_send_atoms(di, "setDeviceSerialNumber", 1, &a), 0);
        ASSERT_FALSE(console.lines.empty()) << c.sent;
        EXPECT_EQ(console.lines[0].rfind("warning: ", 0), 0u) << console.lines[0];
        EXPECT_NE(console.lines[0].find(std::to_string(c.expected) + " used instead"), std::string::npos)
            << console.lines[0];
    }
    maxhost_free(di);
    kvsim_reset();
}

