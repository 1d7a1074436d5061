// The checks of variable argument lists: which list each message accepts, which error it
// gets, and that no buffer is ever filled past its capacity whatever the list's dimensions.
#include "argument_lists.h"
#include "console_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace kelvane;

namespace {

// Words as a box makes them atoms: integers become longs, other numbers floats, the rest symbols.
std::vector<t_atom> atoms_of(const std::string &text)
{
    std::vector<t_atom> atoms;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        t_atom a{};
        char *end = nullptr;
        long long n = std::strtoll(word.c_str(), &end, 10);
        if (*end == '\0')
            atom_setlong(&a, static_cast<t_atom_long>(n));
        else if (std::strtod(word.c_str(), &end), *end == '\0')
            atom_setfloat(&a, std::strtod(word.c_str(), nullptr));
        else
            atom_setsym(&a, gensym(word.c_str()));
        atoms.push_back(a);
    }
    return atoms;
}

std::string ones(size_t n)
{
    std::string text;
    for (size_t i = 0; i < n; ++i)
        text += " 1";
    return text;
}

enum class Shape { Fixed9, Sized4, Named };

struct Case {
    Shape shape;
    std::string list;
    ListCheck expected;
};

ListCheck check(Shape shape, const std::vector<t_atom> &atoms)
{
    long argc = static_cast<long>(atoms.size());
    switch (shape) {
    case Shape::Fixed9: return check_fixed_list(argc, atoms.data(), 9);
    case Shape::Sized4: return check_sized_list(argc, atoms.data(), 4, 1024);
    default: return check_named_list(argc, atoms.data());
    }
}

const std::string long_max = std::to_string(std::numeric_limits<t_atom_long>::max());
const std::string long_min = std::to_string(std::numeric_limits<t_atom_long>::min());

}  // namespace

TEST(ArgumentLists, EachShapeAcceptsItsListsAndNamesTheFault)
{
    using enum ListCheck;
    const Case cases[] = {
        // copy: exactly nine longs, the count tested first
        {Shape::Fixed9, "0 1 0 0 10 10 5 5 0", Ok},
        {Shape::Fixed9, "0 1 0 0 10 10 5 5", WrongCount},
        {Shape::Fixed9, "0 1 0 0 10 10 5 5 0 0", WrongCount},
        {Shape::Fixed9, "", WrongCount},
        {Shape::Fixed9, "0 1 0 0 10.5 10 5 5 0", WrongTypes},
        {Shape::Fixed9, "0 1 0 0 10 10 5 5 x", WrongTypes},
        {Shape::Fixed9, "0 1 0 0 1.0 10 5 5", WrongCount},
        // writeBitmap: four longs, then width x height longs; the types tested first
        {Shape::Sized4, "0 0 2 2 1 0 0 1", Ok},
        {Shape::Sized4, "0 0 2 2 1 0 0", WrongCount},
        {Shape::Sized4, "0 0 2 2 1 0 0 1 1", WrongCount},
        {Shape::Sized4, "0 0 2 2 1 x 0", WrongTypes},
        {Shape::Sized4, "0 0 2 2 1 0 0 1.0", WrongTypes},
        {Shape::Sized4, "0 0 2.0 2 1 0 0 1", WrongTypes},
        {Shape::Sized4, "0 0 2", WrongCount},
        {Shape::Sized4, "", WrongCount},
        {Shape::Sized4, "0 0 0 5", Ok},
        {Shape::Sized4, "0 0 -2 -2 1 1 1 1", Ok},  // the product, as the device gets both values
        {Shape::Sized4, "0 0 -2 2 1 1 1 1", WrongCount},
        {Shape::Sized4, "0 0 -1 1", WrongCount},
        {Shape::Sized4, "0 0 65536 65536", WrongCount},  // 2^32 is not 0
        {Shape::Sized4, "0 0 " + long_max + " " + long_max, WrongCount},
        {Shape::Sized4, "0 0 " + long_min + " -1", WrongCount},
        {Shape::Sized4, "0 0 32 32" + ones(1024), Ok},
        {Shape::Sized4, "0 0 1024 1" + ones(1024), Ok},
        {Shape::Sized4, "0 0 33 32" + ones(1056), TooMany},
        {Shape::Sized4, "0 0 1025 1" + ones(1025), TooMany},
        {Shape::Sized4, "0 0 1025 1" + ones(1024), WrongCount},
        // setCharacterBitmap: a symbol, a long, then longs
        {Shape::Named, "LCD_FONT_USER1 65 1 0 0 1", Ok},
        {Shape::Named, "LCD_FONT_USER1 65", Ok},
        {Shape::Named, "LCD_FONT_USER1", WrongTypes},
        {Shape::Named, "", WrongTypes},
        {Shape::Named, "3 65 1 0", WrongTypes},
        {Shape::Named, "LCD_FONT_USER1 A 1 0", WrongTypes},
        {Shape::Named, "LCD_FONT_USER1 65.0 1 0", WrongTypes},
        {Shape::Named, "LCD_FONT_USER1 65 1 x", WrongTypes},
        {Shape::Named, "LCD_FONT_USER1 65 1 0.5", WrongTypes},
    };
    for (const Case &c : cases) {
        std::vector<t_atom> atoms = atoms_of(c.list);
        EXPECT_EQ(check(c.shape, atoms), c.expected) << "list:" << c.list.substr(0, 60);
    }
}

TEST(ArgumentLists, CountAgainstTheCellAndTheBuffer)
{
    using enum ListCheck;
    const int64_t big = int64_t{1} << 32;
    const struct {
        long values;
        int64_t width, height;
        ListCheck expected;
    } cases[] = {
        {4, 2, 2, Ok},
        {3, 2, 2, WrongCount},
        {0, 0, 8, Ok},
        {1024, 32, 32, Ok},
        {1089, 33, 33, TooMany},
        {4, -2, -2, Ok},
        {0, big, big, WrongCount},  // 2^64 wraps to 0 in 64-bit arithmetic
        {0, std::numeric_limits<int64_t>::max(), 2, WrongCount},
        {2, std::numeric_limits<int64_t>::min(), -1, WrongCount},
    };
    for (const auto &c : cases)
        EXPECT_EQ(check_count(c.values, c.width, c.height, 1024), c.expected)
            << c.values << " values, " << c.width << " x " << c.height;
}

TEST(ArgumentLists, PixelsKeepTheirLowEightBits)
{
    std::vector<t_atom> atoms = atoms_of("1 0 255 256 -1 321 -256 4095");
    uint8_t out[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0x5a};
    low_bytes(atoms.data(), static_cast<long>(atoms.size()), out);
    const uint8_t expected[9] = {1, 0, 255, 0, 255, 65, 0, 255, 0x5a};
    EXPECT_EQ(std::vector<uint8_t>(out, out + 9), std::vector<uint8_t>(expected, expected + 9));
}

TEST(ArgumentLists, FailedChecksArePostedAsErrorsNamingTheMessage)
{
    ConsoleCapture console;
    EXPECT_TRUE(list_accepted(ListCheck::Ok, "copy", 0));
    EXPECT_FALSE(list_accepted(ListCheck::WrongCount, "copy", 0));
    EXPECT_FALSE(list_accepted(ListCheck::WrongTypes, "writeBitmap", 1024));
    EXPECT_FALSE(list_accepted(ListCheck::TooMany, "setCharacterBitmap", 1024));
    const std::vector<std::string> expected = {
        "error: Wrong number of arguments for copy",
        "error: Invalid argument types for writeBitmap",
        "error: Too many pixels for setCharacterBitmap: at most 1024",
    };
    EXPECT_EQ(console.lines, expected);
}
