// Handler kinds: each message of a class is one instance of a kind, stamped out as its own
// function with its own cached selector. The selector rule and the failure texts live here
// and nowhere else.
#pragma once

#include "external.h"

#include <kelvane22/kelvane22.h>
#include <maxapi.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kelvane {

struct ChannelObject;

// Posts a failure: the formatted text alone for code 0, else the text, the code in hex and
// the library's description of it.
void post_error(int32_t code, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Selector rule: `name` with its first letter lower-cased, unless it begins with two
// capitals. Writes at most size-1 characters and a terminator.
void selector_from_name(const char *name, char *out, size_t size);

// The output selector of a getter message: the rule applied to the name after "get".
void selector_from_message(const char *message, char *out, size_t size);

// Makes the selector symbol of a name by the rule above and stores it in the cache.
t_symbol *make_selector(std::atomic<t_symbol *> &cache, const char *name, bool from_message);

// Finds or makes a cached selector symbol: a relaxed load on every call but the first.
inline t_symbol *cached_selector(std::atomic<t_symbol *> &cache, const char *name, bool from_message)
{
    t_symbol *s = cache.load(std::memory_order_relaxed);
    return s ? s : make_selector(cache, name, from_message);
}

// Finds or makes a cached symbol of `text` as it stands (a selector that no rule derives).
inline t_symbol *cached_symbol(std::atomic<t_symbol *> &cache, const char *text)
{
    t_symbol *s = cache.load(std::memory_order_relaxed);
    if (!s) {
        s = gensym(text);  // two threads may both get here; gensym gives both the same symbol
        cache.store(s, std::memory_order_relaxed);
    }
    return s;
}

// A string literal usable as a template argument, so that every row gets its own function.
// An event's name marked `as_given` is its selector as it stands, not by the selector rule.
template <size_t N>
struct fixed_string {
    char text[N]{};
    bool as_given = false;
    constexpr fixed_string(const char (&s)[N], bool given = false) : as_given(given) { std::copy_n(s, N, text); }
};
template <size_t N>
constexpr fixed_string<N> selector_as_given(const char (&s)[N])
{
    return {s, true};
}

// Descriptions. A row about one property (a getter, a setter, both, the property's limits)
// carries a phrase, "the time between data events, in milliseconds", from which each of its
// messages gets its text by a fixed pattern; every other row carries a sentence of its own.
// Both are checked here, so that every composed text reads as one sentence.
template <size_t N>
constexpr bool is_phrase(const fixed_string<N> &s)
{
    return N > 1 && !(s.text[0] >= 'A' && s.text[0] <= 'Z') && s.text[0] != ' ' && s.text[N - 2] != '.' &&
           s.text[N - 2] != ' ';
}
template <size_t N>
constexpr bool is_sentence(const fixed_string<N> &s)
{
    return N > 2 && s.text[0] >= 'A' && s.text[0] <= 'Z' && s.text[N - 2] == '.';
}

// The parts, one after the other, as one static text.
template <fixed_string... Parts>
struct joined {
    static constexpr size_t length = (size_t{0} + ... + (sizeof(Parts.text) - 1));
    struct Text {
        char text[length + 1]{};
    };
    static constexpr Text make()
    {
        Text t;
        char *out = t.text;
        ((out = std::copy_n(Parts.text, sizeof(Parts.text) - 1, out)), ...);
        return t;
    }
    static constexpr Text value = make();
};

template <fixed_string Lead, fixed_string Phrase, fixed_string Tail = ".">
constexpr const char *about()
{
    static_assert(is_phrase(Phrase), "a row's phrase begins in lower case and ends without a full stop");
    return joined<Lead, Phrase, Tail>::value.text;
}
// The patterns of the messages of a row about a property.
template <fixed_string Phrase>
constexpr const char *reports() { return about<"Reports ", Phrase>(); }
template <fixed_string Phrase>
constexpr const char *sets() { return about<"Sets ", Phrase>(); }
template <fixed_string Phrase>
constexpr const char *sets_without_waiting()
{
    return about<"Sets ", Phrase, " without waiting for the device: the message returns at once.">();
}
template <fixed_string Phrase>
constexpr const char *lowest() { return about<"Reports the lowest value the device allows for ", Phrase>(); }
template <fixed_string Phrase>
constexpr const char *highest() { return about<"Reports the highest value the device allows for ", Phrase>(); }

template <fixed_string Text>
constexpr const char *sentence()
{
    static_assert(is_sentence(Text), "a row's sentence begins with a capital and ends with a full stop");
    return Text.text;
}

struct EventRow {
    int32_t (*register_handler)(KelvaneHandle handle, void *object);
    int32_t (*unregister_handler)(KelvaneHandle handle);  // takes the handler off the channel
    const char *(*selector)();                            // what the event is sent as, for the record
    const short *atom_types;  // of the atoms it sends, in order, ending with A_NOTHING: for the record
    const char *description;  // for the record
    size_t atom_count;        // how many atoms it sends: the object's queue holds the largest event
    const char *reported_by = nullptr;  // the getter that reports the value it carries: for the record

    // The library ties no getter to an event: the row names the one that reads the same value.
    constexpr EventRow also_reported_by(const char *getter) const
    {
        EventRow row = *this;
        row.reported_by = getter;
        return row;
    }
};

// An event on its way from the device library's thread to the host's scheduler: a slot of the
// object's queue, reserved by `reserve_event`, filled in, then handed on by `publish_event`.
struct QueuedEvent;
struct EventReservation {
    QueuedEvent *slot;
    size_t position;
    t_atom *atoms;  // room for the class's largest event
};
// Data events are refused (and counted) while the object is stopped or its queue is full;
// attach, detach and error events have room kept for them.
enum class EventKind : bool { control, data };

// Defined with the record in channel_object.h: every handler reaches them inline.
inline ChannelObject *as_channel(void *x);
inline void *main_outlet_of(ChannelObject *x);
inline bool is_started(const ChannelObject *x);
inline bool auto_flush_on(const ChannelObject *x);
inline KelvaneHandle handle_of(const ChannelObject *x);
inline bool reserve_event(ChannelObject *x, EventKind kind, EventReservation &r);
inline void publish_event(ChannelObject *x, const EventReservation &r, void *outlet, t_symbol *selector, short argc);

// Atom conversions of library values. Numbers are written into the atom as the host's ABI
// lays it out, as the host's own setters would, without a call through the import table.
inline void set_long_atom(t_atom &a, t_atom_long v)
{
    a.a_type = A_LONG;
    a.a_w.w_long = v;
}
inline void to_atom(t_atom &a, double v)
{
    a.a_type = A_FLOAT;
    a.a_w.w_float = static_cast<t_atom_float>(v);
}
inline void to_atom(t_atom &a, int32_t v) { set_long_atom(a, static_cast<t_atom_long>(v)); }
// An unsigned value of 2^31 or more becomes negative where the host's long is 32 bits wide.
inline void to_atom(t_atom &a, uint32_t v) { set_long_atom(a, static_cast<t_atom_long>(v)); }
inline void to_atom(t_atom &a, int64_t v) { set_long_atom(a, static_cast<t_atom_long>(v)); }
inline void to_atom(t_atom &a, uint64_t v) { set_long_atom(a, static_cast<t_atom_long>(v)); }
inline void to_atom(t_atom &a, const char *v)
{
    a.a_type = A_SYM;
    a.a_w.w_sym = gensym(v ? v : "");
}

template <class F>
struct device_getter;
template <class T>
struct device_getter<int32_t (*)(KelvaneHandle, T *)> {
    using value_type = T;
    static int32_t call(int32_t (*f)(KelvaneHandle, T *), KelvaneHandle h, T *out) { return f(h, out); }
};
// Calls of the library as a whole (the version) take no handle.
template <class T>
struct device_getter<int32_t (*)(T *)> {
    using value_type = T;
    static int32_t call(int32_t (*f)(T *), KelvaneHandle, T *out) { return f(out); }
};

template <class F>
struct device_setter;
template <class T>
struct device_setter<int32_t (*)(KelvaneHandle, T)> {
    using value_type = T;
};
template <class T>
struct device_setter<int32_t (*)(KelvaneHandle, T, Kelvane_AsyncCallback, void *)> {
    using value_type = T;
};

// What a message argument arrives as for a library value type, and its type code.
template <class T>
struct message_arg {
    using type = std::conditional_t<std::is_floating_point_v<T>, double, t_atom_long>;
    static constexpr short code = std::is_floating_point_v<T> ? A_FLOAT : A_LONG;
};
template <>
struct message_arg<const char *> {
    using type = t_symbol *;
    static constexpr short code = A_SYM;
};

template <class T>
T from_message_arg(typename message_arg<T>::type v)
{
    if constexpr (std::is_same_v<T, const char *>)
        return v->s_name;
    else
        return static_cast<T>(v);  // a 32-bit property keeps the low 32 bits of the host's long
}

// Getters of one value: a number or a text as the device call reads it, or an enumeration
// value as the library's name for it when the row names its enumeration type.
template <auto Call, fixed_string Message, fixed_string CallName, fixed_string EnumType = "">
struct Getter {
    using T = typename device_getter<decltype(Call)>::value_type;
    static constexpr bool is_enum = EnumType.text[0] != '\0';
    static_assert(!is_enum || std::is_same_v<T, int32_t>, "an enumeration value is read as an int32_t");

    static void handle(void *self)
    {
        static std::atomic<t_symbol *> selector{nullptr};
        ChannelObject *x = as_channel(self);
        t_symbol *s = cached_selector(selector, Message.text, true);
        T value{};
        if (int32_t code = device_getter<decltype(Call)>::call(Call, handle_of(x), &value)) {
            post_error(code, "%s() failed", CallName.text);
            return;
        }
        t_atom atom;
        if constexpr (is_enum)
            to_atom(atom, Kelvane_enumString(EnumType.text, value));
        else
            to_atom(atom, value);
        outlet_anything(main_outlet_of(x), s, 1, &atom);
    }
    static MessageRow row(const char *description, int kind = KELVANE_MESSAGE_GETTER)
    {
        return {Message.text, as_method(&handle), {A_NOTHING}, description, nullptr, 0, kind};
    }
};

// Setters of one value of the device call's type, named `ArgName`; an enumeration setter takes
// a symbol, a name of the values of `EnumType`.
template <auto Call, fixed_string Message, fixed_string CallName, fixed_string ArgName, fixed_string EnumType = "">
struct Setter {
    using T = typename device_setter<decltype(Call)>::value_type;
    static constexpr bool IsEnum = EnumType.text[0] != '\0';
    static_assert(!IsEnum || std::is_same_v<T, int32_t>, "an enumeration value is written as an int32_t");
    using Arg = std::conditional_t<IsEnum, t_symbol *, typename message_arg<T>::type>;
    static constexpr short code = IsEnum ? A_SYM : message_arg<T>::code;
    static constexpr kelvane_argument_record argument{ArgName.text, code, IsEnum ? EnumType.text : nullptr};

    static void handle(void *self, Arg v)
    {
        ChannelObject *x = as_channel(self);
        T value;
        if constexpr (IsEnum)
            value = Kelvane_enumFromString(v->s_name);  // passed on untested: the device decides
        else
            value = from_message_arg<T>(v);
        if (int32_t result = Call(handle_of(x), value))
            post_error(result, "%s() failed", CallName.text);
    }
    static MessageRow row(const char *description)
    {
        return {Message.text, as_method(&handle), {code, A_NOTHING}, description, &argument, 1, KELVANE_MESSAGE_SETTER};
    }
};

template <auto Call, fixed_string Message, fixed_string CallName, fixed_string ArgName>
struct AsyncSetter {
    using T = typename device_setter<decltype(Call)>::value_type;
    static_assert(std::is_arithmetic_v<T>, "async setters carry a number");
    using Arg = typename message_arg<T>::type;
    static constexpr kelvane_argument_record argument{ArgName.text, message_arg<T>::code, nullptr};

    static void completed(KelvaneHandle, void *, int32_t result)
    {
        if (result)
            post_error(result, "%s failed", CallName.text);
    }
    // A call the library refuses at once never completes: its failure would otherwise be lost.
    static void handle(void *self, Arg v)
    {
        if (int32_t result = Call(handle_of(as_channel(self)), from_message_arg<T>(v), &completed, nullptr))
            post_error(result, "%s() failed", CallName.text);
    }
    static MessageRow row(const char *description)
    {
        return {Message.text, as_method(&handle), {message_arg<T>::code, A_NOTHING}, description, &argument, 1,
                KELVANE_MESSAGE_ASYNC_SETTER};
    }
};

template <auto Call, fixed_string Message, fixed_string CallName>
struct Action {
    static void handle(void *self)
    {
        if (int32_t result = Call(handle_of(as_channel(self))))
            post_error(result, "%s() failed", CallName.text);
    }
    static MessageRow row(const char *description)
    {
        return {Message.text, as_method(&handle), {A_NOTHING}, description, nullptr, 0, KELVANE_MESSAGE_ACTION};
    }
};

// How a message argument, named `Name`, becomes an argument of a device call: a long as the
// call's integer (a 32-bit parameter keeps the low 32 bits), or a symbol naming a value of the
// enumeration `EnumType`, converted without a test of its own.
template <fixed_string Name>
struct LongArg {
    using type = t_atom_long;
    static constexpr short code = A_LONG;
    static constexpr kelvane_argument_record argument{Name.text, code, nullptr};
    static t_atom_long convert(t_atom_long v) { return v; }
};
template <fixed_string Name>
struct FloatArg {
    using type = double;
    static constexpr short code = A_FLOAT;
    static constexpr kelvane_argument_record argument{Name.text, code, nullptr};
    static double convert(double v) { return v; }
};
template <fixed_string Name, fixed_string EnumType>
struct EnumArg {
    using type = t_symbol *;
    static constexpr short code = A_SYM;
    static constexpr kelvane_argument_record argument{Name.text, code, EnumType.text};
    static int32_t convert(t_symbol *s) { return Kelvane_enumFromString(s->s_name); }
};

// What follows a device call of an action: its failure is posted. `AutoFlush` also follows a
// success with the class's flush call while the object's FLAG_AUTO_FLUSH is set.
struct NoFlush {
    static constexpr int kind = KELVANE_MESSAGE_ACTION;
    static void finish(ChannelObject *, int32_t code, const char *call_name)
    {
        if (code)
            post_error(code, "%s() failed", call_name);
    }
};
template <auto Flush, fixed_string FlushName>
struct AutoFlush {
    static constexpr int kind = KELVANE_MESSAGE_DRAWING;
    static void finish(ChannelObject *x, int32_t code, const char *call_name)
    {
        if (code) {
            post_error(code, "%s() failed", call_name);
            return;
        }
        if (auto_flush_on(x))
            if (int32_t result = Flush(handle_of(x)))
                post_error(result, "%s() failed", FlushName.text);
    }
};

// An action with arguments: one shape per parameter of the device call after the handle.
template <class F, class... Shapes>
struct action_call;
template <class... P, class... Shapes>
struct action_call<int32_t (*)(KelvaneHandle, P...), Shapes...> {
    static_assert(sizeof...(P) == sizeof...(Shapes), "one shape per argument of the device call");
    template <auto Call, fixed_string CallName, class Then>
    static void handle(void *self, typename Shapes::type... args)
    {
        ChannelObject *x = as_channel(self);
        std::tuple<P...> values{static_cast<P>(Shapes::convert(args))...};  // converted in order
        int32_t code = std::apply([x](P... v) { return Call(handle_of(x), v...); }, values);
        Then::finish(x, code, CallName.text);
    }
};

template <auto Call, fixed_string Message, fixed_string CallName, class Then, class... Shapes>
struct ActionWithArgs {
    static constexpr kelvane_argument_record arguments[sizeof...(Shapes) > 0 ? sizeof...(Shapes) : 1] = {
        Shapes::argument...};
    static MessageRow row(const char *description)
    {
        using C = action_call<decltype(Call), Shapes...>;
        return {Message.text, as_method(&C::template handle<Call, CallName, Then>), {Shapes::code..., A_NOTHING},
                description, sizeof...(Shapes) > 0 ? arguments : nullptr, sizeof...(Shapes), Then::kind};
    }
};

// A getter whose device call takes one argument before its out-parameters; it sends one atom
// per out-parameter, in order.
template <class F, class Shape>
struct getter_call;
template <class A, class... O, class Shape>
struct getter_call<int32_t (*)(KelvaneHandle, A, O *...), Shape> {
    static_assert(sizeof...(O) > 0, "a getter sends at least one value");
    template <auto Call, fixed_string Message, fixed_string CallName>
    static void handle(void *self, typename Shape::type arg)
    {
        static std::atomic<t_symbol *> selector{nullptr};
        ChannelObject *x = as_channel(self);
        A value = static_cast<A>(Shape::convert(arg));
        t_symbol *s = cached_selector(selector, Message.text, true);
        std::tuple<O...> outs{};
        int32_t code = std::apply([x, value](O &...out) { return Call(handle_of(x), value, &out...); }, outs);
        if (code) {
            post_error(code, "%s() failed", CallName.text);
            return;
        }
        t_atom atoms[sizeof...(O)];
        std::apply([&atoms](const O &...out) {
            size_t i = 0;
            (to_atom(atoms[i++], out), ...);
        }, outs);
        outlet_anything(main_outlet_of(x), s, static_cast<short>(sizeof...(O)), atoms);
    }
};

template <auto Call, fixed_string Message, fixed_string CallName, class Shape>
struct GetterWithArg {
    static MessageRow row(const char *description)
    {
        using C = getter_call<decltype(Call), Shape>;
        return {Message.text, as_method(&C::template handle<Call, Message, CallName>), {Shape::code, A_NOTHING},
                description, &Shape::argument, 1, KELVANE_MESSAGE_GETTER_WITH_ARGUMENT};
    }
};

// The type code of the atom that `to_atom` makes of a library value.
template <class T>
constexpr short atom_type_of()
{
    if constexpr (std::is_same_v<T, const char *>)
        return A_SYM;
    else
        return std::is_floating_point_v<T> ? A_FLOAT : A_LONG;
}

// How one value of a data event becomes atoms. A row that names no shapes uses `AsIs` for
// every value: a number becomes a long or a float, a text a symbol. `types` writes the type
// codes of those atoms, for the external's record.
struct AsIs {
    static constexpr size_t atoms = 1;
    template <class T>
    static void fill(t_atom *&out, T value) { to_atom(*out++, value); }
    template <class T>
    static constexpr void types(short *&out) { *out++ = atom_type_of<T>(); }
};
// A pointer to N values, each its own atom, in order.
template <size_t N>
struct Elements {
    static constexpr size_t atoms = N;
    template <class T>
    static void fill(t_atom *&out, const T *values)
    {
        for (size_t i = 0; i < N; ++i)
            to_atom(*out++, values[i]);
    }
    template <class P>
    static constexpr void types(short *&out)
    {
        for (size_t i = 0; i < N; ++i)
            *out++ = atom_type_of<std::remove_cv_t<std::remove_pointer_t<P>>>();
    }
};
// An enumeration value, sent as the library's name for it.
template <fixed_string EnumType>
struct EnumName {
    static constexpr size_t atoms = 1;
    static void fill(t_atom *&out, int32_t value) { to_atom(*out++, Kelvane_enumString(EnumType.text, value)); }
    template <class T>
    static constexpr void types(short *&out) { *out++ = A_SYM; }
};
// A value the message does not carry.
struct Unused {
    static constexpr size_t atoms = 0;
    template <class T>
    static void fill(t_atom *&, T) {}
    template <class T>
    static constexpr void types(short *&) {}
};

template <class F>
struct buffer_getter;
template <class V>
struct buffer_getter<int32_t (*)(KelvaneHandle, char *, size_t, V *)> {
    using value_type = V;
};

// A getter of a text that the library copies into a buffer of `Size` bytes, together with one
// more value: sends the text as a symbol, then the value in its shape (`AsIs`, `EnumName<"T">`).
template <auto Call, fixed_string Message, fixed_string CallName, size_t Size, class Shape>
struct TextBufferGetter {
    using V = typename buffer_getter<decltype(Call)>::value_type;
    static constexpr size_t atom_count = 1 + Shape::atoms;

    static void handle(void *self)
    {
        static std::atomic<t_symbol *> selector{nullptr};
        ChannelObject *x = as_channel(self);
        t_symbol *s = cached_selector(selector, Message.text, true);
        char text[Size] = {};
        V value{};
        if (int32_t code = Call(handle_of(x), text, sizeof text, &value)) {
            post_error(code, "%s() failed", CallName.text);
            return;
        }
        text[Size - 1] = '\0';  // whatever the library wrote, the text ends inside the buffer
        t_atom atoms[atom_count];
        t_atom *out = atoms;
        to_atom(*out++, static_cast<const char *>(text));
        Shape::fill(out, value);
        outlet_anything(main_outlet_of(x), s, static_cast<short>(atom_count), atoms);
    }
    static MessageRow row(const char *description)
    {
        return {Message.text, as_method(&handle), {A_NOTHING}, description, nullptr, 0, KELVANE_MESSAGE_GETTER};
    }
};

// A data event: sent out of the main outlet only while started.
template <class>
using as_is = AsIs;

template <class Handler, fixed_string Event, class... Shapes>
struct event_values;
template <class... A, fixed_string Event, class... Shapes>
struct event_values<void (*)(KelvaneHandle, void *, A...), Event, Shapes...> {
    using shapes = std::conditional_t<sizeof...(Shapes) == 0, std::tuple<as_is<A>...>,
                                      std::tuple<Shapes...>>;
    static_assert(std::tuple_size_v<shapes> == sizeof...(A), "one shape per value of the event");

    template <size_t... I>
    static constexpr size_t count(std::index_sequence<I...>)
    {
        return (size_t{0} + ... + std::tuple_element_t<I, shapes>::atoms);
    }
    static constexpr size_t atom_count = count(std::index_sequence_for<A...>{});

    struct TypeList {
        short codes[atom_count + 1]{};
    };
    template <size_t... I>
    static constexpr TypeList list_types(std::index_sequence<I...>)
    {
        TypeList list;
        short *out = list.codes;
        (std::tuple_element_t<I, shapes>::template types<A>(out), ...);
        *out = A_NOTHING;
        return list;
    }
    static constexpr TypeList atom_types = list_types(std::index_sequence_for<A...>{});

    static inline std::atomic<t_symbol *> selector{nullptr};

    static t_symbol *selector_symbol()
    {
        return Event.as_given ? cached_symbol(selector, Event.text) : cached_selector(selector, Event.text, false);
    }

    static void on_event(KelvaneHandle handle, void *context, A... values)
    {
        ChannelObject *x = static_cast<ChannelObject *>(context);
        // A stopped object drops the event before anything else is touched.
        if (!is_started(x))
            return;
        t_symbol *s = selector.load(std::memory_order_relaxed);
        // The first event makes the symbol out of line, so that this path saves no registers.
        if (!s) [[unlikely]]
            return first_event(handle, context, values...);
        send(x, s, std::index_sequence_for<A...>{}, values...);
    }

    [[gnu::noinline, gnu::cold]] static void first_event(KelvaneHandle handle, void *context, A... values)
    {
        selector_symbol();
        on_event(handle, context, values...);
    }

    // Made into the object's queue; the scheduler sends it.
    template <size_t... I>
    static void send(ChannelObject *x, t_symbol *s, std::index_sequence<I...>, A... values)
    {
        EventReservation r;
        if (!reserve_event(x, EventKind::data, r))
            return;
        [[maybe_unused]] t_atom *out = r.atoms;  // an event without values fills nothing
        (std::tuple_element_t<I, shapes>::fill(out, values), ...);
        publish_event(x, r, main_outlet_of(x), s, static_cast<short>(atom_count));
    }
};

template <class F>
struct handler_of_registration;
template <class H>
struct handler_of_registration<int32_t (*)(KelvaneHandle, H, void *)> {
    using type = H;
};

template <auto Register, fixed_string Event, class... Shapes>
struct EventHandler {
    using Handler = typename handler_of_registration<decltype(Register)>::type;
    static int32_t attach(KelvaneHandle h, void *object)
    {
        return Register(h, &event_values<Handler, Event, Shapes...>::on_event, object);
    }
    static int32_t detach(KelvaneHandle h) { return Register(h, nullptr, nullptr); }
    static const char *selector() { return event_values<Handler, Event, Shapes...>::selector_symbol()->s_name; }
    static EventRow row(const char *description)
    {
        return {&attach, &detach, &selector, event_values<Handler, Event, Shapes...>::atom_types.codes, description,
                event_values<Handler, Event, Shapes...>::atom_count};
    }
};

// Getters of several values: the device call takes one pointer per value or array, and the
// row gives one shape per pointer, as an event row does (`Elements<N>` for an array of N,
// `AsIs` for one value). A row without shapes reads one value through each pointer.
template <class Shape, class T>
struct getter_slot {
    T value{};
    T *target() { return &value; }
    void fill(t_atom *&out) const { Shape::fill(out, value); }
};
template <size_t N, class T>
struct getter_slot<Elements<N>, T> {
    T values[N]{};
    T *target() { return values; }
    void fill(t_atom *&out) const { Elements<N>::fill(out, static_cast<const T *>(values)); }
};

template <class F, fixed_string Message, fixed_string CallName, class... Shapes>
struct tuple_values;
template <class... T, fixed_string Message, fixed_string CallName, class... Shapes>
struct tuple_values<int32_t (*)(KelvaneHandle, T *...), Message, CallName, Shapes...> {
    using shapes = std::conditional_t<sizeof...(Shapes) == 0, std::tuple<as_is<T>...>, std::tuple<Shapes...>>;
    static_assert(sizeof...(T) > 0 && std::tuple_size_v<shapes> == sizeof...(T),
                  "one shape per pointer of the device call");

    template <size_t... I>
    static constexpr size_t count(std::index_sequence<I...>)
    {
        return (size_t{0} + ... + std::tuple_element_t<I, shapes>::atoms);
    }
    static constexpr size_t atom_count = count(std::index_sequence_for<T...>{});

    // All the values arrive, or the call failed and nothing is sent.
    template <auto Call, size_t... I>
    static void fetch(ChannelObject *x, t_symbol *s, std::index_sequence<I...>)
    {
        std::tuple<getter_slot<std::tuple_element_t<I, shapes>, T>...> slots{};
        if (int32_t code = Call(handle_of(x), std::get<I>(slots).target()...)) {
            post_error(code, "%s() failed", CallName.text);
            return;
        }
        t_atom atoms[atom_count > 0 ? atom_count : 1];
        t_atom *out = atoms;
        (std::get<I>(slots).fill(out), ...);
        outlet_anything(main_outlet_of(x), s, static_cast<short>(atom_count), atoms);
    }
};

template <auto Call, fixed_string Message, fixed_string CallName, class... Shapes>
struct TupleGetter {
    using values = tuple_values<decltype(Call), Message, CallName, Shapes...>;

    static void handle(void *self)
    {
        static std::atomic<t_symbol *> selector{nullptr};
        ChannelObject *x = as_channel(self);
        t_symbol *s = cached_selector(selector, Message.text, true);
        values::template fetch<Call>(x, s, std::make_index_sequence<std::tuple_size_v<typename values::shapes>>{});
    }
    static MessageRow row(const char *description, int kind = KELVANE_MESSAGE_GETTER)
    {
        return {Message.text, as_method(&handle), {A_NOTHING}, description, nullptr, 0, kind};
    }
};

}  // namespace kelvane

// One row per message, named after the kinds. `cls` is the library's prefix ("KelvaneDCMotor",
// or "Kelvane" for the common calls), `prop` the property. A getter or setter takes its value
// type from the device call; only an enumeration names its type, for the library's names.
// A row about a property ends with its phrase ("the time between data events, in
// milliseconds"): a getter's text is "Reports PHRASE.", a setter's "Sets PHRASE.", a limit's
// "Reports the lowest (highest) value the device allows for PHRASE.". A setter names its
// argument before the phrase. Every other row ends with a sentence of its own, before any shapes.
#define GETTER(cls, prop, phrase) \
    ::kelvane::Getter<&cls##_get##prop, "get" #prop, #cls "_get" #prop>::row(::kelvane::reports<phrase>())
#define SETTER(cls, prop, arg, phrase) \
    ::kelvane::Setter<&cls##_set##prop, "set" #prop, #cls "_set" #prop, arg>::row(::kelvane::sets<phrase>())
#define ENUM_GETTER(cls, prop, enum_type, phrase) \
    ::kelvane::Getter<&cls##_get##prop, "get" #prop, #cls "_get" #prop, enum_type>::row(::kelvane::reports<phrase>())
#define ENUM_SETTER(cls, prop, enum_type, arg, phrase)                                     \
    ::kelvane::Setter<&cls##_set##prop, "set" #prop, #cls "_set" #prop, arg, enum_type>::row( \
        ::kelvane::sets<phrase>())
// The async form of a property's setter, beside its PROPERTY: read back by the property's getter.
#define ASYNC_SETTER(cls, prop, arg, phrase)                                                               \
    ::kelvane::AsyncSetter<&cls##_set##prop##_async, "set" #prop "Async", #cls "_set" #prop "_async", arg>::row( \
        ::kelvane::sets_without_waiting<phrase>())                                                         \
        .read_back_by("get" #prop)
// One row for messages the table has side by side, in the order named: a property's getter and
// setter, its limits' getters (`LIMITS(cls, Voltage, phrase)`: getMinVoltage, getMaxVoltage), or both.
// A property's setter is read back by its getter.
#define PROPERTY(cls, prop, arg, phrase) \
    GETTER(cls, prop, phrase), SETTER(cls, prop, arg, phrase).read_back_by("get" #prop)
#define ENUM_PROPERTY(cls, prop, enum_type, arg, phrase) \
    ENUM_GETTER(cls, prop, enum_type, phrase), ENUM_SETTER(cls, prop, enum_type, arg, phrase).read_back_by("get" #prop)
// A property that is on (1) or off (0) and nothing else: its setter is a switch.
#define SWITCH_PROPERTY(cls, prop, arg, phrase) \
    GETTER(cls, prop, phrase), SETTER(cls, prop, arg, phrase).read_back_by("get" #prop).as_switch()
// A getter that only a channel reached through a network server answers.
#define NETWORK_GETTER(cls, prop, phrase) GETTER(cls, prop, phrase).network_only()
// A limit: `which` is Min or Max, `prop` the property whose getter reports the value it bounds.
#define KELVANE_LIMIT(cls, prop, which, text) KELVANE_LIMIT_OF(cls, prop, which, text, "get" #prop)
#define KELVANE_LIMIT_OF(cls, prop, which, text, getter)                                          \
    ::kelvane::Getter<&cls##_get##which##prop, "get" #which #prop, #cls "_get" #which #prop>::row( \
        text, KELVANE_MESSAGE_LIMIT)                                                              \
        .limit_of(KELVANE_LIMIT_##which, getter)
#define KELVANE_LIMIT_Min KELVANE_MESSAGE_LOWEST
#define KELVANE_LIMIT_Max KELVANE_MESSAGE_HIGHEST
#define LIMITS(cls, prop, phrase) \
    KELVANE_LIMIT(cls, prop, Min, ::kelvane::lowest<phrase>()), KELVANE_LIMIT(cls, prop, Max, ::kelvane::highest<phrase>())
#define LIMITS_MAX_FIRST(cls, prop, phrase) \
    KELVANE_LIMIT(cls, prop, Max, ::kelvane::highest<phrase>()), KELVANE_LIMIT(cls, prop, Min, ::kelvane::lowest<phrase>())
// The same for a value that no getter of the class reports: its limits bound nothing readable.
#define UNREAD_LIMITS_MAX_FIRST(cls, prop, phrase)                           \
    KELVANE_LIMIT_OF(cls, prop, Max, ::kelvane::highest<phrase>(), nullptr), \
        KELVANE_LIMIT_OF(cls, prop, Min, ::kelvane::lowest<phrase>(), nullptr)
// A limit with a phrase of its own: `LIMIT_GETTER(cls, Max, DataInterval, "the highest ...")`.
#define LIMIT_GETTER(cls, which, prop, phrase) KELVANE_LIMIT(cls, prop, which, ::kelvane::reports<phrase>())
#define PROPERTY_WITH_LIMITS(cls, prop, arg, phrase) PROPERTY(cls, prop, arg, phrase), LIMITS(cls, prop, phrase)
// The eleven rows of a sensor of one quantity X, in this order: the data interval and its limits,
// X's limits, its change trigger's limits, X, then the change trigger. `what` names X in the
// limits' texts ("relative humidity"), `by` what measures it ("sensor"), `unit` ends them
// (", in percent", or ""); `reading` and `trigger` are the phrases of X and of its change trigger.
#define QUANTITY_SENSOR_ROWS(cls, X, what, by, unit, reading, trigger)                                       \
    PROPERTY(cls, DataInterval, "interval", "the time between data events, in milliseconds"),                \
        LIMIT_GETTER(cls, Max, DataInterval, "the highest data interval the device allows, in milliseconds"),  \
        LIMIT_GETTER(cls, Max, X, "the highest " what " the " by " measures" unit),                            \
        LIMIT_GETTER(cls, Max, X##ChangeTrigger, "the highest " what " change trigger the device allows" unit), \
        LIMIT_GETTER(cls, Min, DataInterval, "the lowest data interval the device allows, in milliseconds"),   \
        LIMIT_GETTER(cls, Min, X, "the lowest " what " the " by " measures" unit),                             \
        LIMIT_GETTER(cls, Min, X##ChangeTrigger, "the lowest " what " change trigger the device allows" unit), \
        GETTER(cls, X, reading), PROPERTY(cls, X##ChangeTrigger, "trigger", trigger)
// A text read into a buffer of `size` bytes with one more value, e.g. a tag and its protocol.
#define TEXT_BUFFER_GETTER(cls, prop, text, size, shape)                                             \
    ::kelvane::TextBufferGetter<&cls##_get##prop, "get" #prop, #cls "_get" #prop, size, shape>::row( \
        ::kelvane::sentence<text>())
#define ACTION(cls, name, text) ::kelvane::Action<&cls##_##name, #name, #cls "_" #name>::row(::kelvane::sentence<text>())
// `ACTION_WITH_ARGS(KelvaneLCD, saveFrameBuffer, "Saves ...", LongArg<"frameBuffer">)`: one shape
// per argument, each naming it.
#define ACTION_WITH_ARGS(cls, name, text, ...)                                                                  \
    ::kelvane::ActionWithArgs<&cls##_##name, #name, #cls "_" #name, ::kelvane::NoFlush, __VA_ARGS__>::row( \
        ::kelvane::sentence<text>())
// A drawing action: its success is followed by `cls_flush` while FLAG_AUTO_FLUSH is set.
#define DRAWING_ACTION(cls, name, text, ...)                                                                       \
    ::kelvane::ActionWithArgs<&cls##_##name, #name, #cls "_" #name, ::kelvane::AutoFlush<&cls##_flush, #cls "_flush"> \
                                  __VA_OPT__(, ) __VA_ARGS__>::row(::kelvane::sentence<text>())
// `GETTER_WITH_ARG(KelvaneLCD, FontSize, "Reports ...", EnumArg<"font", "LCDFont">)`: "getFontSize"
// sends "fontSize" and the out-parameters.
#define GETTER_WITH_ARG(cls, prop, text, ...)                                                          \
    ::kelvane::GetterWithArg<&cls##_get##prop, "get" #prop, #cls "_get" #prop, __VA_ARGS__>::row( \
        ::kelvane::sentence<text>())

// One row per data event: `EVENT(KelvaneDigitalInput, StateChange, "Sent ...")` sends
// "stateChange" with each value as one atom; shapes may follow, one per value (`Elements<3>`,
// `EnumName<"T">`, `Unused`, `AsIs`).
#define EVENT(cls, event, text, ...)                                                     \
    ::kelvane::EventHandler<&cls##_setOn##event##Handler, #event __VA_OPT__(, ) __VA_ARGS__>::row( \
        ::kelvane::sentence<text>())
// A data event sent under a selector of its own rather than its name:
// `NAMED_EVENT(KelvaneX, MagneticFieldChange, "fieldStrengthChange", "Sent ...", Elements<3>, AsIs)`.
#define NAMED_EVENT(cls, event, selector, text, ...)                                                 \
    ::kelvane::EventHandler<&cls##_setOn##event##Handler, ::kelvane::selector_as_given(selector) \
                            __VA_OPT__(, ) __VA_ARGS__>::row(::kelvane::sentence<text>())

// An action whose message is not named after its device call: `message` calls `cls_op`.
#define NAMED_ACTION(cls, message, op, text) \
    ::kelvane::Action<&cls##_##op, #message, #cls "_" #op>::row(::kelvane::sentence<text>())
// A getter of several values, one shape per pointer of the device call:
// `TUPLE_GETTER(KelvaneAccelerometer, Acceleration, "Reports ...", Elements<3>)` sends
// "acceleration" with three atoms.
#define TUPLE_GETTER(cls, prop, text, ...) \
    KELVANE_TUPLE_ROW("get" #prop, cls##_get##prop, text, KELVANE_MESSAGE_GETTER __VA_OPT__(, ) __VA_ARGS__)
// The same for the lowest or highest values the device allows: `TUPLE_LIMIT(cls, Max, Acceleration, ...)`.
#define TUPLE_LIMIT(cls, which, prop, text, ...)                                                             \
    KELVANE_TUPLE_ROW("get" #which #prop, cls##_get##which##prop, text,                                     \
                      KELVANE_MESSAGE_LIMIT __VA_OPT__(, ) __VA_ARGS__).limit_of(KELVANE_LIMIT_##which, "get" #prop)
#define KELVANE_TUPLE_ROW(message, call, text, kind, ...)                                   \
    ::kelvane::TupleGetter<&call, message, #call __VA_OPT__(, ) __VA_ARGS__>::row(::kelvane::sentence<text>(), \
                                                                                 kind)
