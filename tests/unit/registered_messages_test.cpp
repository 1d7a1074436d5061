// Every external's registered messages, in registration order with their argument type codes
// as the host lists them, against the copy committed in tests/registered/<Class>.txt: a change
// of the rows that moves, adds, drops or retypes a message fails here.
//
// After an intentional change, rewrite the copies and review their difference:
//   KELVANE_WRITE_REGISTERED=1 build/dev/bin/unit_tests --gtest_filter='RegisteredMessages.*'
#include "built_externals.h"
#include "console_capture.h"

#include <maxhost.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string committed_path(const std::string &name) { return std::string(KELVANE_REGISTERED_DIR) + "/" + name + ".txt"; }

std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(RegisteredMessages, EveryExternalRegistersItsCommittedList)
{
    const bool write = std::getenv("KELVANE_WRITE_REGISTERED") != nullptr;
    const std::vector<std::string> names = external_names();
    ASSERT_FALSE(names.empty());
    ConsoleCapture console;
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(maxhost_load(external_file(name).c_str()), 0);
        // One message a line: a difference shows as a line-by-line diff.
        std::string registered;
        for (int i = 0; const char *message = maxhost_class_message(name.c_str(), i); ++i)
            registered += std::string(message) + "\n";
        ASSERT_FALSE(registered.empty());
        if (write) {
            std::ofstream out(committed_path(name), std::ios::binary);
            out << registered;
            ASSERT_TRUE(out.good());
            continue;
        }
        std::string committed = read_file(committed_path(name));
        ASSERT_FALSE(committed.empty()) << "no committed list at " << committed_path(name);
        EXPECT_EQ(registered, committed);
    }
    EXPECT_TRUE(console.lines.empty());
}

// A committed list of an external that no longer exists would never be compared.
TEST(RegisteredMessages, EveryCommittedListBelongsToAnExternal)
{
    const std::vector<std::string> names = external_names();
    std::set<std::string> expected(names.begin(), names.end());
    std::set<std::string> committed;
    for (const auto &entry : std::filesystem::directory_iterator(KELVANE_REGISTERED_DIR))
        committed.insert(entry.path().stem().string());
    EXPECT_EQ(committed, expected);
}
