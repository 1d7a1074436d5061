// Secret arguments as the command-line host shows them: the external's record says which they
// are, and neither the echo nor any line written while the message is delivered shows one,
// however a careful user got the words wrong.
#include "script.h"

#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct HostWord {
    std::string text;
    size_t start, end;
    short type;
    bool operator==(const HostWord &) const = default;
};

std::vector<HostWord> split(const char *text)
{
    std::vector<HostWord> words;
    maxhost_split_words(
        text,
        [](const char *word, size_t start, size_t end, short type, void *words) {
            static_cast<std::vector<HostWord> *>(words)->push_back({word, start, end, type});
        },
        &words);
    return words;
}

struct Row {
    std::string what;
    std::string script;  // after `create net KelvaneNet`
    std::string echo;    // the send's echo
    std::string shown;   // a line that shows how the message went (delivered, refused)
    bool delivered;      // reached the external's device call, and with tracing the library
    std::string secret = "s3cr3t";  // in every password of the row: it must show nowhere
};

const std::string long_password = "Zq7vK2-s3cr3t" + std::string(287, 'x');
const std::string refused_add = "error: KelvaneNet: addServer needs 4 words, the server name, the address, the port and the password: ";
const std::string not_understood = "error: KelvaneNet: doesn't understand this message (its name is not shown: it may be a password)";

const std::vector<Row> rows = {
    {"port left out", "send net addServer lab h Zq7vK2-s3cr3t", "> send net addServer *** *** ***",
     refused_add + "3 given, nothing done", false},
    {"an object named \"n", "create \"n KelvaneNet\nsend \"n addServer lab h 5661 Zq7vK2-s3cr3t",
     "> send \"n addServer lab h 5661 ***", "post: adding server lab", true},
    {"quoted password with a blank", "send net setServerPassword lab \"Zq7vK2 s3cr3t\"",
     "> send net setServerPassword lab ***", "post: setting server lab password", true},
    {"escaped quote before a blank", "send net addServer lab h 5661 \"Zq7vK2\\\" s3cr3t\"",
     "> send net addServer lab h 5661 ***", "post: adding server lab", true},
    {"quote left open", "send net setServerPassword lab \"Zq7vK2 s3cr3t", "> send net setServerPassword lab ***",
     "post: setting server lab password", true},
    // Any word may be the password when the count is wrong: every argument is hidden, and the
    // message is refused whole.
    {"a word too many after the password", "send net addServer lab h 5661 Zq7vK2-s3cr3t extra",
     "> send net addServer *** *** *** *** ***", refused_add + "5 given, nothing done", false},
    {"a word too many before the password", "send net addServer lab h 5661 extra Zq7vK2-s3cr3t",
     "> send net addServer *** *** *** *** ***", refused_add + "5 given, nothing done", false},
    {"port and password swapped", "send net addServer lab h Zq7vK2-s3cr3t 5661", "> send net addServer *** *** *** ***",
     "error: KelvaneNet: addServer takes a number for the port and text for the other words, nothing done", false},
    {"password as the only argument", "send net setServerPassword Zq7vK2-s3cr3t", "> send net setServerPassword ***",
     "error: KelvaneNet: setServerPassword needs 2 words, the server name and the password: 1 given, nothing done", false},
    {"password as the only argument of addServer", "send net addServer Zq7vK2-s3cr3t", "> send net addServer ***",
     refused_add + "1 given, nothing done", false},
    {"a long password without the server name", "send net setServerPassword " + long_password,
     "> send net setServerPassword ***",
     "error: KelvaneNet: setServerPassword needs 2 words, the server name and the password: 1 given, nothing done", false},
    {"tab-separated words", "send\tnet\taddServer\tlab\th\t5661\tZq7vK2-s3cr3t", "> send\tnet\taddServer\tlab\th\t5661\t***",
     "post: adding server lab", true},
    {"a tab in a quoted password", " send net setServerPassword lab\t\"Zq7vK2\ts3cr3t\"\t",
     "> send net setServerPassword lab\t***\t", "post: setting server lab password", true},
    {"a numeric password in its place", "send net addServer lab h 5661 9081726354", "> send net addServer lab h 5661 ***",
     "post: adding server lab", true, "9081726354"},
    // The message's name is read as delivery reads it: unquoted, and up to a NUL.
    {"a quoted message name", "send net \"setServerPassword\" lab Zq7vK2-s3cr3t",
     "> send net \"setServerPassword\" lab ***", "post: setting server lab password", true},
    {"the password as the message name", "send net Zq7vK2-s3cr3t", "> send net ***", not_understood, false},
    {"a NUL after the message name", std::string("send net setServerPassword") + '\0' + "lab Zq7vK2-s3cr3t",
     "> send net setServerPassword",
     "error: KelvaneNet: setServerPassword needs 2 words, the server name and the password: 0 given, nothing done", false},
    {"an object the script does not know", "send nosuch setServerPassword lab Zq7vK2-s3cr3t",
     "> send nosuch *** *** ***", "> send nosuch *** *** ***", false},
};

class SecretArguments : public ::testing::Test {
protected:
    void SetUp() override { kelvane_host::install({KELVANE_EXTERNALS_DIR, false}); }
    void TearDown() override
    {
        maxhost_set_sink(nullptr, nullptr);
        kvsim_set_trace(nullptr, nullptr);
    }

    static std::vector<std::string> run(const std::string &script)
    {
        std::istringstream in(script);
        kelvane_host::Output output(false);
        kelvane_host::run_script(in, "secrets", {KELVANE_EXTERNALS_DIR, false}, output, true);
        return output.lines();
    }
};

}  // namespace

TEST(HostWords, SplitAsDeliveredWithWhereEachLiesAndWhatItBecomes)
{
    const std::vector<HostWord> expected = {
        {"a", 1, 2, A_SYM},       {"b c", 3, 8, A_SYM},  {"1", 9, 10, A_LONG},
        {"-2.5", 11, 15, A_FLOAT}, {"-nan(1)", 16, 23, A_FLOAT}, {"3", 24, 27, A_SYM}, {"d\"e\tf", 28, 35, A_SYM},
    };
    // "-nan(1)" reads whole as a number (NaN): a float, though "nan" alone is a symbol.
    EXPECT_EQ(split(" a \"b c\" 1 -2.5 -nan(1) \"3\"\t\"d\\\"e\tf"), expected);
    EXPECT_TRUE(split(" \t ").empty());
}

TEST_F(SecretArguments, ShowNowhereHoweverTheWordsAreGiven)
{
    for (const Row &row : rows)
        for (bool traced : {false, true}) {
            SCOPED_TRACE(row.what + (traced ? ", traced" : ""));
            const std::vector<std::string> lines =
                run(std::string("create net KelvaneNet\n") + (traced ? "trace on\n" : "") + row.script + "\n");
            std::string transcript;
            for (const std::string &line : lines)
                transcript += line + "\n";
            EXPECT_EQ(transcript.find(row.secret), std::string::npos) << transcript;
            EXPECT_NE(transcript.find(row.echo + "\n"), std::string::npos) << transcript;
            EXPECT_NE(transcript.find(row.shown + "\n"), std::string::npos) << transcript;
            if (!row.delivered) {
                EXPECT_EQ(transcript.find("post: "), std::string::npos) << transcript;
            }
            if (traced) {
                EXPECT_EQ(transcript.find("call: KelvaneNet_") != std::string::npos, row.delivered) << transcript;
            }
        }
}

// Only the declared positions are hidden, and nothing is searched: a password equal to the
// server's name, to a fixed word or to a letter of one leaves every other word as it is.
TEST_F(SecretArguments, FittingWordsHideOnlyTheDeclaredPositions)
{
    const std::vector<std::string> expected = {
        "> create net KelvaneNet",
        "> trace on",
        "> send net addServer lab2 h 5661 ***",
        "post: adding server lab2",
        "call: KelvaneNet_addServer(\"lab2\", \"h\", 5661, ***, 0) = 0",
        "> send net setServerPassword lab2 ***",
        "post: setting server lab2 password",
        "call: KelvaneNet_setServerPassword(\"lab2\", ***) = 0",
        "> send net setServerPassword lab2 ***",
        "post: setting server lab2 password",
        "call: KelvaneNet_setServerPassword(\"lab2\", ***) = 0",
        "> send net setServerPassword lab2 ***",
        "post: setting server lab2 password",
        "call: KelvaneNet_setServerPassword(\"lab2\", ***) = 0",
    };
    EXPECT_EQ(run("create net KelvaneNet\ntrace on\nsend net addServer lab2 h 5661 lab\n"
                  "send net setServerPassword lab2 e\nsend net setServerPassword lab2 lab2\n"
                  "send net setServerPassword lab2 server\n"),
              expected);
}
