// The escape notation of texts for the LCD: decoded in place after the text is cut to the
// buffer, never longer than what it decodes.
#include "text_escapes.h"

#include <gtest/gtest.h>

#include <string>

using namespace kelvane;

TEST(TextEscapes, DecodedAfterTheCutToOneHundredCharacters)
{
    const std::string a100(100, 'a'), b98(98, 'b'), c99(99, 'c');
    const struct {
        std::string text;
        std::string decoded;
    } cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"~41~42", "AB"},
        {"50~~", "50~"},
        {"~~~41", "~A"},
        {"~e9~E9", "\xe9\xe9"},
        {"abc~", "abc"},
        {"abc~4", "abc"},
        {"x~~~", "x~"},
        {"a~zzb", "a"},           // no hexadecimal digit: 0, which ends the text
        {"~00tail", ""},
        {"~4g!", "\x04!"},        // strtol stops at the first character that is not a digit
        {"~ f.", "\x0f."},        // leading blank
        {"~-1x", "\xffx"},        // -1 cut to 8 bits
        {"~+aZ", "\x0aZ"},
        {"~a~", "\x0a"},          // a tilde as the second character of an escape
        {"~x1y", ""},             // "x1" reads as 0: the text ends
        {a100 + std::string(50, 'z'), a100},
        {b98 + "~41", b98},       // the cut leaves "~4": the escape is dropped
        {b98 + "~4", b98},
        {c99 + "~~", c99},        // the cut leaves one tilde
        {std::string(97, 'd') + "~41", std::string(97, 'd') + "A"},
    };
    for (const auto &c : cases) {
        char buffer[101];
        size_t length = copy_decoded(buffer, sizeof buffer, c.text.c_str());
        EXPECT_EQ(std::string(buffer), c.decoded) << "text: " << c.text;
        EXPECT_EQ(length, c.decoded.size()) << "text: " << c.text;
        EXPECT_EQ(buffer[100], '\0');
    }
}
