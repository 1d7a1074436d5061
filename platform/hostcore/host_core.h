// What our two hosts (the headless host and the Pure Data layer) do alike, written once: the
// classes the externals register, their type codes, a message's arguments converted for its
// handler with the long's range rule, every console text about a class or a message, and whether
// a class has secret arguments. Each host keeps its outlets, its console, its lock and its loading.
// Compiled into each host with that host's host_types.h, which declares the interface's types
// and says by KELVANE_HOST_TYPE what it names them.
#pragma once

#include "host_types.h"

#include <external_record.h>

#include <cstdarg>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::host_core {

using Atom = KELVANE_HOST_TYPE(t_atom);
using Symbol = KELVANE_HOST_TYPE(t_symbol);
using Object = KELVANE_HOST_TYPE(t_object);
using Method = KELVANE_HOST_TYPE(method);

// The type codes of the interface every host and external keeps.
constexpr short kNothing = 0, kLong = 1, kFloat = 2, kSymbol = 3, kGimme = 8;
constexpr short kCant = 9;  // alone: a method only the host calls ("assist"), never a message

// The host's types, as typed_dispatch.h and host_functions.h take them.
struct Types {
    using Atom = host_core::Atom;
    using Long = t_atom_long;
    using Float = t_atom_float;
    using Symbol = host_core::Symbol;
    static constexpr short kLong = host_core::kLong, kFloat = host_core::kFloat, kSymbol = host_core::kSymbol;
};

struct Message {
    std::string name;
    Method function;
    std::vector<short> types;  // A_LONG, A_FLOAT, A_SYM each, or one A_GIMME, or one A_CANT
};

struct ClassRecord {
    std::string name;
    Method constructor = nullptr;
    Method destructor = nullptr;
    long size = 0;
    bool gimme = false;  // the constructor takes A_GIMME arguments; else none
    std::vector<Message> messages;
    const kelvane_external_record *record = nullptr;  // its file's, once its main has run
};

// How a host shows a console line: with its prefix, its colour, the object to trace it to.
enum class Level { error, warning };
struct Console {
    void (*show)(Level level, const std::string &text, void *context);
    void *context;
    void error(const std::string &text) const { show(Level::error, text, context); }
    void warning(const std::string &text) const { show(Level::warning, text, context); }
};

// The class a class_new call makes, its type codes `first` and then `more` up to A_NOTHING;
// none, after saying so, when the call is refused.
std::optional<ClassRecord> new_class(const char *name, Method constructor, Method destructor, long size, int first,
                                     va_list more, const Console &console);

// Adds the message a class_addmethod call names, its type codes in `codes` up to A_NOTHING;
// false, after saying so, when the call is refused.
bool add_message(ClassRecord *c, Method function, const char *name, va_list codes, const Console &console);

// The message of that name a patch may send (a later registration of a name replaces an
// earlier), or null; a method only the host calls is none.
const Message *find_message(const ClassRecord &c, const char *name);
// Whether a message is a method only the host calls (A_CANT); the one of that name, or null.
bool is_host_method(const Message &m);
const Message *find_host_method(const ClassRecord &c, const char *name);

// Calls the constructor with a copy of the arguments of its own (it may change them); arguments
// given to a class that takes none are left out, and the console says so. Returns the external's
// record, or null.
void *construct(const ClassRecord &c, Symbol *name, long argc, const Atom *argv, const Console &console);
void destruct(const ClassRecord &c, void *record);

// Where the name of a message comes from. In either host any data can become one ($1, list trim,
// prepend): an unknown message to a class with secret arguments may be a password and is not
// named. Both hosts deliver every message as from data; `typed` is for a caller that made the
// name itself.
enum class Selectors { typed, from_data };

// Delivers `message` (found by find_message, or null) to an object's record with its arguments
// converted to their types. False, after saying why, when it is not delivered: no such message,
// an argument of the wrong kind, NaN for an integer. A missing long is 0 and a missing text "";
// extra arguments are reported and the message still goes. A number the long cannot hold is
// clamped with a warning that does not repeat the number sent (it may be a secret).
bool deliver(const ClassRecord &c, const Message *message, const char *selector, void *record, long argc,
             const Atom *argv, Selectors origin, const Console &console);

// Words as our hosts split box text and messages: blanks separate them, a word in double quotes
// is one word, and a backslash in it takes the next character as it is.
struct Word {
    std::string text;
    bool quoted;
    size_t start, end;  // its place in the text, quotes included
};
std::vector<Word> split_words(const char *text);

// The type of atom a word becomes: a long when it is digits after an optional sign, a float when
// all of it reads as a decimal number, else a symbol; a quoted word is always a symbol.
short word_type(const Word &word);
// The atom a word becomes. An integer the long cannot hold is clamped to it, with the warning of
// the long's range rule.
Atom word_atom(const Word &word, const Console &console);

// Whether the external's record names arguments of the class that a host never shows (passwords).
bool has_secrets(const ClassRecord &c);

}  // namespace kelvane::host_core
