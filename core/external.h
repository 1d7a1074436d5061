// What every external file shares, with a channel or without one: its exported entry, the
// formatting of the texts it posts, its messages as described rows and its "assist" method.
#pragma once

#include <external_record.h>
#include <maxapi.h>

#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace kelvane {

// Console texts are formatted into a buffer of this many bytes: longer ones are cut.
constexpr size_t POST_BUFFER = 256;

// Formats into a buffer of `size` bytes with bounded printf-style formatting: a longer result
// is cut to size-1 characters, and the buffer always ends with a terminator.
void format_text(char *buffer, size_t size, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
void vformat_text(char *buffer, size_t size, const char *format, va_list args);

// Fills in the exported record. Everything it points to must be static: the record outlives main.
void describe_external(const kelvane_external_record &record);

// Posts a failure with the library's code alone, without its description: "TEXT: 0xCODE"
// (post_error's line carries the description too).
void post_failure_code(int32_t code, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// The host keeps every handler as a `method`; it calls each back with its own exact type.
template <class F>
method as_method(F function)
{
    return reinterpret_cast<method>(reinterpret_cast<void (*)()>(function));
}

// One message of a class: what the host registers (name, handler, argument type codes) and what
// the record tells of it (a description, named arguments).
struct MessageRow {
    const char *name;
    method function;
    short types[7];           // ends with A_NOTHING
    const char *description;  // static: the record points to it
    const kelvane_argument_record *arguments;
    size_t argument_count;
    int kind;  // KELVANE_MESSAGE_...: what the handler is, for the record
    const char *reads_back = nullptr;  // of a setter: the getter that reads its value back
    unsigned flags = 0;                // KELVANE_MESSAGE_NETWORK_ONLY...
    const char *bounds = nullptr;      // of a limit: the getter of the value it bounds

    // This row, read back by `getter`: for a setter declared apart from its getter.
    constexpr MessageRow read_back_by(const char *getter) const
    {
        MessageRow row = *this;
        row.reads_back = getter;
        return row;
    }
    // This getter, answered only on a channel reached through a network server.
    constexpr MessageRow network_only() const
    {
        MessageRow row = *this;
        row.flags |= KELVANE_MESSAGE_NETWORK_ONLY;
        return row;
    }
    // This limit, the lowest or highest (`which`: KELVANE_MESSAGE_LOWEST, _HIGHEST) of the value
    // `getter` reports; null for a value that no getter of the class reports.
    constexpr MessageRow limit_of(unsigned which, const char *getter) const
    {
        MessageRow row = *this;
        row.flags |= which;
        row.bounds = getter;
        return row;
    }
    // This setter, of a value that is on (1) or off (0).
    constexpr MessageRow as_switch() const
    {
        MessageRow row = *this;
        row.flags |= KELVANE_MESSAGE_SWITCH;
        return row;
    }
};

constexpr kelvane_message_record record_of(const MessageRow &row)
{
    return {row.name, row.description, row.arguments, row.argument_count, row.kind, row.reads_back, row.flags,
            row.bounds};
}

// A message with a hand-written body: `function` takes the object, then one parameter per
// argument (t_atom_long, double, t_symbol *), registered with the arguments' types. The
// arguments must be static. Its kind is an action unless the row says otherwise.
template <class F, size_t A>
MessageRow message_row(const char *name, F function, const char *description,
                       const kelvane_argument_record (&arguments)[A], int kind = KELVANE_MESSAGE_ACTION)
{
    static_assert(A <= 6, "at most six typed arguments");
    MessageRow row{name, as_method(function), {A_NOTHING}, description, arguments, A, kind};
    for (size_t i = 0; i < A; ++i)
        row.types[i] = arguments[i].type;
    row.types[A] = A_NOTHING;
    return row;
}
template <class F>
MessageRow message_row(const char *name, F function, const char *description, int kind = KELVANE_MESSAGE_ACTION)
{
    return {name, as_method(function), {A_NOTHING}, description, nullptr, 0, kind};
}
// A message registered with A_GIMME, whose body checks the list itself: `function` takes the
// object, the selector, the count and the atoms; `arguments` say what the list must hold.
template <class F, size_t A>
MessageRow list_message_row(const char *name, F function, const char *description,
                            const kelvane_argument_record (&arguments)[A], int kind = KELVANE_MESSAGE_ACTION)
{
    return {name, as_method(function), {A_GIMME, A_NOTHING}, description, arguments, A, kind};
}

void add_method(t_class *c, const MessageRow &row);

// The texts of the assist method are composed into buffers of this size, the host's bound.
constexpr size_t ASSIST_TEXT_SIZE = MAXAPI_ASSIST_SIZE;

// Appends `text` to the text in `out`, a buffer of `size` bytes, cutting what does not fit.
void append_text(char *out, size_t size, const char *text);

// Writes "`lead` NAME, NAME, ..." of the rows' messages into `out`, then `ending`; names that
// would leave no room for the ending give way to "...".
void list_messages(char *out, size_t size, const char *lead, const MessageRow *rows, size_t count, const char *ending);

// Registers the "assist" method (A_CANT), which answers each inlet and outlet with its text in
// the exported record. Registered after the class's messages.
void add_assist(t_class *c);

// Registers each row's message with the host, in order, and writes its record into `records`.
void add_messages(t_class *c, const MessageRow *rows, size_t count, kelvane_message_record *records);

// An external without a channel declares its record with these: what it is for, its families
// (its own first), its messages, the texts of its inlets and outlets, and any arguments that a
// host must never show. Everything must be static.
template <size_t F, size_t M, size_t I, size_t O, size_t S>
void describe_external(const char *digest, const char *description, const char *const (&families)[F],
                       const kelvane_message_record (&messages)[M], const char *const (&inlets)[I],
                       const char *const (&outlets)[O], const kelvane_secret_argument (&secrets)[S])
{
    describe_external({digest, description, families, F, nullptr, 0, secrets, S, messages, M, inlets, I, outlets, O,
                       0u, nullptr, 0});
}
template <size_t F, size_t M, size_t I, size_t O>
void describe_external(const char *digest, const char *description, const char *const (&families)[F],
                       const kelvane_message_record (&messages)[M], const char *const (&inlets)[I],
                       const char *const (&outlets)[O])
{
    describe_external({digest, description, families, F, nullptr, 0, nullptr, 0, messages, M, inlets, I, outlets, O,
                       0u, nullptr, 0});
}

}  // namespace kelvane

// Every external exports this function, unmangled, and `kelvane_external_info`, which its main
// fills in (external_record.h): a host that knows it reads it after main, another ignores it.
#define KELVANE_EXTERNAL_MAIN extern "C" MAX_EXPORT int main(void)
extern "C" MAX_EXPORT kelvane_external_record kelvane_external_info;
