#include "channel_object.h"
#include "console_capture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace kelvane;

namespace {

struct Expected {
    int32_t serial_number = -1, hub_port = -1, channel = -1;
    int32_t is_hub_port_device = 0, is_remote = 0, is_local = 0, verbose = 0;
};

struct Case {
    const char *label;
    std::vector<const char *> words;  // a null word stands for the long 42
    bool hub_port_capable;
    int32_t result;
    Expected expected;
    const char *console;  // the one line posted, if any
};

std::vector<t_atom> atoms_of(const std::vector<const char *> &words)
{
    std::vector<t_atom> atoms(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i])
            atom_setsym(&atoms[i], gensym(words[i]));
        else
            atom_setlong(&atoms[i], 42);
    }
    return atoms;
}

void reset(ChannelObject &x, bool hub_port_capable)
{
    x.serial_number = x.hub_port = x.channel = -1;
    x.is_hub_port_device = x.is_local = x.is_remote = x.verbose = 0;
    x.flags.store(hub_port_capable ? uint32_t{FLAG_HUB_PORT_CAPABLE} : 0u);
}

}  // namespace

TEST(CreationArgs, TableOfCases)
{
    const Case cases[] = {
        {"none", {}, false, 0, {}, nullptr},
        {"all keys", {"serialnumber=480101", "hubport=2", "channel=3", "remote=1", "verbose=2"}, false, 0,
         {480101, 2, 3, 0, 1, 0, 2}, nullptr},
        {"local", {"local=1"}, false, 0, {.is_local = 1}, nullptr},
        {"trailing text ignored", {"serialnumber=12abc"}, false, 0, {.serial_number = 12}, nullptr},
        {"explicit sign", {"hubport=+5", "channel=-1"}, false, 0, {.hub_port = 5}, nullptr},
        {"key twice keeps the last", {"channel=1", "channel=4"}, false, 0, {.channel = 4}, nullptr},
        {"ishubport on a capable class", {"ishubport=7"}, true, 0, {.is_hub_port_device = 7}, nullptr},
        {"ishubport elsewhere", {"ishubport=1"}, false, ARGUMENT_FAILURE, {}, "post: unsupported argument: ishubport=1"},
        {"no digits", {"serialnumber="}, false, ARGUMENT_FAILURE, {}, "post: unsupported argument: serialnumber="},
        {"letters", {"serialnumber=abc"}, false, ARGUMENT_FAILURE, {}, "post: unsupported argument: serialnumber=abc"},
        {"other letter case", {"SerialNumber=12"}, false, ARGUMENT_FAILURE, {}, "post: unsupported argument: SerialNumber=12"},
        {"number atom", {nullptr}, false, ARGUMENT_FAILURE, {}, "post: unsupported argument: 42"},
        {"beyond 32 bits", {"serialnumber=4294967296"}, false, ARGUMENT_FAILURE, {},
         "post: unsupported argument: serialnumber=4294967296"},
        {"stops at the first bad one", {"hubport=1", "bogus", "channel=2"}, false, ARGUMENT_FAILURE, {.hub_port = 1},
         "post: unsupported argument: bogus"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ConsoleCapture console;
        ChannelObject x{};
        reset(x, c.hub_port_capable);
        std::vector<t_atom> atoms = atoms_of(c.words);
        EXPECT_EQ(parse_creation_args(&x, static_cast<long>(atoms.size()), atoms.data()), c.result);
        EXPECT_EQ(x.serial_number, c.expected.serial_number);
        EXPECT_EQ(x.hub_port, c.expected.hub_port);
        EXPECT_EQ(x.channel, c.expected.channel);
        EXPECT_EQ(x.is_hub_port_device, c.expected.is_hub_port_device);
        EXPECT_EQ(x.is_remote, c.expected.is_remote);
        EXPECT_EQ(x.is_local, c.expected.is_local);
        EXPECT_EQ(x.verbose, c.expected.verbose);
        if (c.console)
            EXPECT_EQ(console.lines, std::vector<std::string>{c.console});
        else
            EXPECT_TRUE(console.lines.empty());
    }
}

TEST(CreationArgs, RemoteAndLocalTogetherAreRefusedBeforeAnyDeviceCall)
{
    ConsoleCapture console;
    ChannelObject x{};
    reset(x, false);
    x.is_local = x.is_remote = 1;
    x.hub_port = 3;
    x.handle = nullptr;  // a device call would fail loudly on a null handle; none must be made
    EXPECT_EQ(apply_addressing(&x), ARGUMENT_FAILURE);
    EXPECT_EQ(console.lines, std::vector<std::string>{"post: remote and local both defined"});
}
