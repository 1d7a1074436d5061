/*
 * Plays the host's part for the externals: it records classes and their messages, builds and
 * destroys objects, and calls their methods with converted arguments. A class comes from
 * new_class, gains messages through add_message, and is then used by construct, the find functions
 * and deliver. Typed text takes its own path, from split_words through word_atom to the atoms that
 * deliver checks. Refusals and adjusted numbers are reported through the caller's Console.
 */
#include "host_core.h"

#include "host_functions.h"
#include "typed_dispatch.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace kelvane::host_core {

namespace {

// F must be the function's real type, since calling through any other is undefined. The step
// through void (*)() is the customary neutral type for such casts.
template <class F>
F function_as(Method m)
{
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(m));
}

// The type codes of a class_new or class_addmethod call: `first`, then `more` up to A_NOTHING.
std::vector<short> read_type_codes(int first, va_list more)
{
    std::vector<short> codes;
    // The list must end in A_NOTHING, or va_arg reads past the arguments. Codes are read as int
    // because variadic arguments are promoted.
    for (int code = first; code != kNothing; code = va_arg(more, int))
        codes.push_back(static_cast<short>(code));
    return codes;
}

// Accepts A_GIMME or A_CANT standing alone, or up to kMaxTypedArgs long, float and symbol codes in
// any mix. An empty list is valid and means a message without arguments. The size limit is what
// keeps deliver inside its fixed argument array.
bool valid_message_types(const std::vector<short> &codes)
{
    if (codes.size() == 1 && (codes[0] == kGimme || codes[0] == kCant))
        return true;
    if (codes.size() > static_cast<size_t>(kMaxTypedArgs))
        return false;
    for (short code : codes)
        if (code != kLong && code != kFloat && code != kSymbol)
            return false;
    return true;
}

void warn_out_of_range(t_atom_long used, const Console &console)
{
    console.warning("a number out of the range of a long: " + std::to_string(used) + " used instead");
}

// Clamped to the nearest long, as the host we stand in for does: a silent 0 or wrap would switch
// an output off or move a motor elsewhere. NaN has no nearest long: deliver refuses it first.
t_atom_long clamped_long(double value, const Console &console)
{
    // This power of two is exact as a double, whereas the largest 64-bit long would round up to
    // it. Hence the test below includes -upper but excludes upper. Fractions are cut toward zero:
    // 3.9 gives 3 and -3.9 gives -3. Infinities fail the test and are clamped.
    const double upper = std::ldexp(1.0, std::numeric_limits<t_atom_long>::digits);  // 2^31 or 2^63
    const double whole = std::trunc(value);
    if (whole >= -upper && whole < upper)
        return static_cast<t_atom_long>(whole);
    t_atom_long used = whole > 0 ? std::numeric_limits<t_atom_long>::max() : std::numeric_limits<t_atom_long>::min();
    warn_out_of_range(used, console);
    return used;
}

std::string quoted(const char *name) { return std::string("\"") + name + "\""; }

std::string unknown_message(const ClassRecord &c, const char *selector, Selectors origin)
{
    // The selector is withheld only when it came from data and the class has secrets; otherwise it
    // is quoted to help the user.
    if (origin == Selectors::from_data && has_secrets(c))
        return c.name + ": doesn't understand this message (its name is not shown: it may be a password)";
    return c.name + ": doesn't understand " + quoted(selector);
}

}  // namespace

// A constructor takes either A_GIMME or no arguments at all, and any other type list is refused.
// The size must cover at least the Object header. A missing destructor is allowed, and destruct
// then does nothing.
std::optional<ClassRecord> new_class(const char *name, Method constructor, Method destructor, long size, int first,
                                     va_list more, const Console &console)
{
    std::vector<short> codes = read_type_codes(first, more);
    bool gimme = codes.size() == 1 && codes[0] == kGimme;
    if (!name || !constructor || size < static_cast<long>(sizeof(Object)) || !(gimme || codes.empty())) {
        console.error(std::string("class_new: refused class ") + (name ? name : "(null)"));
        return std::nullopt;
    }
    return ClassRecord{name, constructor, destructor, size, gimme, {}, nullptr};
}

// Adding a name twice keeps both entries, and the lookups return the later one. Growing the list
// can move its elements, so a Message pointer from an earlier lookup must not be used after this
// call.
bool add_message(ClassRecord *c, Method function, const char *name, va_list codes, const Console &console)
{
    int first = va_arg(codes, int);
    std::vector<short> types = read_type_codes(first, codes);
    if (!c || !function || !name || !valid_message_types(types)) {
        console.error(std::string("class_addmethod: refused message ") + (name ? name : "(null)"));
        return false;
    }
    c->messages.push_back({name, function, std::move(types)});
    return true;
}

bool is_host_method(const Message &m) { return m.types.size() == 1 && m.types[0] == kCant; }

// Skips A_CANT entries, so a method meant for the host cannot be reached as an ordinary message.
// The search runs to the end so that the last match wins.
const Message *find_message(const ClassRecord &c, const char *name)
{
    const Message *found = nullptr;
    for (const Message &m : c.messages)
        if (name && m.name == name && !is_host_method(m))
            found = &m;
    return found;
}

const Message *find_host_method(const ClassRecord &c, const char *name)
{
    const Message *found = nullptr;
    for (const Message &m : c.messages)
        if (name && m.name == name && is_host_method(m))
            found = &m;
    return found;
}

// The constructor gets a copy of the atoms, which lives only for the call. Without A_GIMME, extra
// arguments are reported but the object is still made.
void *construct(const ClassRecord &c, Symbol *name, long argc, const Atom *argv, const Console &console)
{
    std::vector<Atom> atoms(argv, argv + (argv && argc > 0 ? argc : 0));
    if (!c.gimme) {
        if (!atoms.empty())
            console.error(c.name + ": extra arguments ignored");
        return function_as<void *(*)()>(c.constructor)();
    }
    return function_as<void *(*)(Symbol *, long, Atom *)>(c.constructor)(name, static_cast<long>(atoms.size()),
                                                                          atoms.empty() ? nullptr : atoms.data());
}

void destruct(const ClassRecord &c, void *record)
{
    if (c.destructor)
        function_as<void (*)(void *)>(c.destructor)(record);
}

// Returns true when the method was called, which says nothing of whether it succeeded. Every
// argument is converted before the call, so one bad argument means the method does not run at all.
bool deliver(const ClassRecord &c, const Message *message, const char *selector, void *record, long argc,
             const Atom *argv, Selectors origin, const Console &console)
{
    if (!message) {
        console.error(unknown_message(c, selector, origin));
        return false;
    }
    std::vector<Atom> copy(argv, argv + (argv && argc > 0 ? argc : 0));
    if (message->types.size() == 1 && message->types[0] == kGimme) {
        function_as<void (*)(void *, Symbol *, long, Atom *)>(message->function)(
            record, gensym(selector), static_cast<long>(copy.size()), copy.empty() ? nullptr : copy.data());
        return true;
    }
    TypedArg<Types> args[kMaxTypedArgs] = {};
    const size_t expected = message->types.size();
    for (size_t i = 0; i < expected; ++i) {
        const short code = message->types[i];
        // Missing arguments are not an error: numbers keep the initial zero, but a symbol needs a
        // real one from gensym, as the method would otherwise get a null pointer.
        if (i >= copy.size()) {
            if (code == kSymbol)
                args[i].s = gensym("");
            continue;
        }
        const Atom &a = copy[i];
        const bool number = a.a_type == kLong || a.a_type == kFloat;
        // Longs and floats stand in for each other, but a symbol never passes for a number, nor a
        // number for a symbol.
        if (code == kSymbol ? a.a_type != kSymbol : !number) {
            console.error(c.name + ": bad arguments for message " + quoted(selector));
            return false;
        }
        if (code == kSymbol) {
            args[i].s = a.a_w.w_sym;
        } else if (code == kFloat) {
            args[i].d = a.a_type == kFloat ? static_cast<double>(a.a_w.w_float) : static_cast<double>(a.a_w.w_long);
        } else if (a.a_type == kLong) {
            args[i].l = a.a_w.w_long;
        } else if (std::isnan(a.a_w.w_float)) {
            // Truncated it would be 0: an output switched off, a motor sent home.
            console.error(c.name + ": " + selector + ": not a number (NaN) where an integer belongs: not sent");
            return false;
        } else {
            args[i].l = clamped_long(a.a_w.w_float, console);
        }
    }
    if (copy.size() > expected)
        console.error(c.name + ": extra arguments for message " + quoted(selector));
    // The object's record goes in as the first finished argument, so it becomes the method's first
    // parameter, ahead of the converted ones.
    dispatch_typed<Types>(message->function, message->types.data(), static_cast<int>(expected), args, record);
    return true;
}

// Splits at blanks and records where each word lies, with end one past its last character. In set
// "a b" the second word is a b, from 4 to 9, quotes included. Quotes count only at the start of a
// word, and an unclosed one runs to the end of the text. Null gives no words.
std::vector<Word> split_words(const char *text)
{
    std::vector<Word> words;
    const char *begin = text ? text : "";
    const char *p = begin;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
    while (*p) {
        while (blank(*p))
            ++p;
        if (!*p)
            break;
        Word word{{}, false, static_cast<size_t>(p - begin), 0};
        if (*p == '"') {
            word.quoted = true;
            for (++p; *p && *p != '"'; ++p) {
                // Inside quotes a backslash makes the next character literal, so a quote can be
                // part of the word. At the very end of the text it stands for itself.
                if (*p == '\\' && p[1])
                    ++p;
                word.text += *p;
            }
            if (*p == '"')
                ++p;
        } else {
            while (*p && !blank(*p))
                word.text += *p++;
        }
        word.end = static_cast<size_t>(p - begin);
        words.push_back(word);
    }
    return words;
}

namespace {

bool is_integer_word(const std::string &w)
{
    size_t i = (w[0] == '-' || w[0] == '+') ? 1 : 0;
    if (i == w.size())
        return false;
    for (; i < w.size(); ++i)
        if (w[i] < '0' || w[i] > '9')
            return false;
    return true;
}

bool is_float_word(const std::string &w)
{
    char first = w[0];
    if (!((first >= '0' && first <= '9') || first == '-' || first == '+' || first == '.'))
        return false;
    // A lone sign or dot has no digit, and strtod would take hexadecimal forms such as 0x10; both
    // stay symbols.
    if (w.find_first_of("0123456789") == std::string::npos || w.find_first_of("xXpP") != std::string::npos)
        return false;
    char *end = nullptr;
    std::strtod(w.c_str(), &end);
    return *end == '\0';
}

// An integer word, clamped like a float when the long cannot hold it.
t_atom_long integer_word_value(const std::string &w, const Console &console)
{
    // strtoll leaves errno alone on success, so an old ERANGE would look like an overflow here.
    errno = 0;
    long long v = std::strtoll(w.c_str(), nullptr, 10);
    if (errno != ERANGE && v >= std::numeric_limits<t_atom_long>::min() && v <= std::numeric_limits<t_atom_long>::max())
        return static_cast<t_atom_long>(v);
    t_atom_long used = (w[0] == '-') ? std::numeric_limits<t_atom_long>::min() : std::numeric_limits<t_atom_long>::max();
    warn_out_of_range(used, console);
    return used;
}

}  // namespace

short word_type(const Word &word)
{
    // Integers are tested first because the float test accepts 12 as well. Quoting makes any word
    // a symbol, so "12" in quotes stays text.
    if (!word.quoted && is_integer_word(word.text))
        return kLong;
    if (!word.quoted && is_float_word(word.text))
        return kFloat;
    return kSymbol;
}

Atom word_atom(const Word &word, const Console &console)
{
    using Atoms = AtomFunctions<Types>;
    Atom a{};
    switch (word_type(word)) {
    case kLong: Atoms::set_long(&a, integer_word_value(word.text, console)); break;
    case kFloat: Atoms::set_float(&a, std::strtod(word.text.c_str(), nullptr)); break;
    default: Atoms::set_symbol(&a, gensym(word.text.c_str()));
    }
    return a;
}

bool has_secrets(const ClassRecord &c) { return c.record && c.record->secret_count > 0; }

}  // namespace kelvane::host_core

// The atom functions the externals import: each host exports them under its own names (Pure
// Data's build renames them), from here.
extern "C" {

using kelvane::host_core::Atom;
using kelvane::host_core::Symbol;
using Atoms = kelvane::AtomFunctions<kelvane::host_core::Types>;

t_max_err atom_setlong(Atom *a, t_atom_long v) { return Atoms::set_long(a, v), 0; }
t_max_err atom_setfloat(Atom *a, double v) { return Atoms::set_float(a, v), 0; }
t_max_err atom_setsym(Atom *a, Symbol *s) { return Atoms::set_symbol(a, s), 0; }
// A null atom, or one that holds no symbol, also yields a symbol from gensym, so callers need no
// type check first.
Symbol *atom_getsym(const Atom *a) { return Atoms::symbol(a, [] { return gensym(""); }); }

}  // extern "C"
