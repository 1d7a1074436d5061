// Which words of a message to an object a program of ours never shows: read with the host's own
// word splitting, so that the words masked are the words delivered, and masked by their place
// in the message, never by searching a text for them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kelvane_secrets {

// A word of a message (its name first) as the host reads it.
struct Word {
    std::string text;
    size_t start, end;  // in the text split, quotes included
    short type;         // the atom it becomes
    bool quoted;
};
// The host reads a message as a C string: nothing after a NUL is part of it.
std::vector<Word> words_of(const std::string &text);

// For each word of `words` (the message's name first) sent to an object of `class_name`,
// whether it is hidden. A class without secret arguments hides nothing. In a class with them,
// a message it does not understand is hidden whole, its name too (a password may have become
// the name); a message with secret arguments hides the positions its external declares when
// the other words fit the message's arguments, and every argument otherwise, as a word left
// out or put in may have moved the password anywhere. No class (an object not known): all.
std::vector<bool> hidden(const char *class_name, const std::vector<Word> &words);

// `text` up to any NUL, with each hidden word replaced by "***".
std::string masked(const char *class_name, const std::string &text);

// Whether the class's external declares any secret argument.
bool has_secrets(const char *class_name);

}  // namespace kelvane_secrets
