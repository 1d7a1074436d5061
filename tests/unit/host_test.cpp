// The host stand-in: files that are not externals refused, outlets of the variants, floats
// clamped where a long is expected.
#include "console_capture.h"

#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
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

// What the command-line host's echo needs to hide a password as the host reads words: where each
// word is, and each secret argument, as the external's record names them, shown as "***".
TEST(Host, FindsWordsAndMasksTheRecordsSecrets)
{
    ConsoleCapture console;
    maxhost_set_externals_dir(KELVANE_EXTERNALS_DIR);
    maxhost_object *net = maxhost_create("net", "KelvaneNet");
    maxhost_object *out = maxhost_create("out", "KelvaneDigitalOutput");
    ASSERT_NE(net, nullptr);
    ASSERT_NE(out, nullptr);
    EXPECT_STREQ(maxhost_object_class(net), "KelvaneNet");

    const char *text = " studio \"my \\\" pass\"\tx";
    const struct {
        size_t from;
        int found;
        size_t start, end;
    } words[] = {{0, 1, 1, 7}, {7, 1, 8, 20}, {20, 1, 21, 22}, {22, 0, 0, 0}, {99, 0, 0, 0}};
    for (const auto &w : words) {
        size_t start = 0, end = 0;
        EXPECT_EQ(maxhost_next_word(text, w.from, &start, &end), w.found) << w.from;
        if (w.found) {
            EXPECT_EQ(start, w.start) << w.from;
            EXPECT_EQ(end, w.end) << w.from;
        }
    }

    const struct {
        const char *cls, *message, *args, *shown;
    } masks[] = {
        {"KelvaneNet", "addServer", "studio 10.0.0.2 5661 \"pass word\"", "studio 10.0.0.2 5661 ***"},
        {"KelvaneNet", "setServerPassword", "  studio   s3cret  extra", "  studio   ***  extra"},
        {"KelvaneNet", "setServerPassword", "studio", "studio"},
        {"KelvaneNet", "removeServer", "s3cret", "s3cret"},
        {"KelvaneDigitalOutput", "setDeviceLabel", "label", "label"},
        {"KelvaneNoSuchClass", "addServer", "a b 1 s3cret", "a b 1 s3cret"},
    };
    for (const auto &m : masks) {
        char shown[64];
        EXPECT_EQ(maxhost_mask_secrets(m.cls, m.message, m.args, shown, sizeof shown), std::strlen(m.shown)) << m.args;
        EXPECT_STREQ(shown, m.shown);
    }
    char cut[8];
    EXPECT_EQ(maxhost_mask_secrets("KelvaneNet", "addServer", "studio host 1 s3cret", cut, sizeof cut), 17u);
    EXPECT_STREQ(cut, "studio ");

    EXPECT_EQ(maxhost_secret_argument("KelvaneNet", "addServer", 4), 1);
    EXPECT_EQ(maxhost_secret_argument("KelvaneNet", "addServer", 3), 0);
    EXPECT_EQ(maxhost_secret_argument("KelvaneNet", "setServerPassword", 2), 1);
    EXPECT_EQ(maxhost_secret_argument("KelvaneDigitalOutput", "setDeviceLabel", 1), 0);
    maxhost_free(net);
    maxhost_free(out);
    kvsim_reset();
}
