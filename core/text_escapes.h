// The escape notation of texts sent to a device: "~~" stands for a tilde, and a tilde followed
// by two characters for the byte that those two characters give in base 16.
#pragma once

#include <cstddef>

namespace kelvane {

// Decodes `text` in place and returns the decoded length. A character other than a tilde is
// kept; "~~" gives "~"; a tilde, a character that is not a tilde and one more character give
// the low 8 bits of what strtol reads from the two in base 16 (blanks and a sign allowed, no
// digits read as 0); a tilde with fewer than two characters after it ends the text. The result
// ends at its first zero byte, so an escape that gives 0 ends the text.
size_t decode_escapes(char *text);

// Zeroes `buffer`, copies at most its size - 1 first characters of `text` into it and decodes
// them. Returns the decoded length.
size_t copy_decoded(char *buffer, size_t size, const char *text);

}  // namespace kelvane
