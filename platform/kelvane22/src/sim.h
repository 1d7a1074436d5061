// Inner workings of the simulated device library: channels with a property store and device
// limits, handler registries, pending async calls, and the templates that the exported
// functions of every channel class are stamped from.
#pragma once

#include "kelvane22/kelvane22.h"
#include "kelvane22/simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#define KV_EXPORT extern "C" KELVANE22_API
// What the stress driver (libkelvane22_storm, a library of its own) reaches of the library's state.
#if defined(_WIN32)
#define KV_STORM_REACHES
#else
#define KV_STORM_REACHES __attribute__((visibility("default")))
#endif

// The unit that comes with a sensor value; opaque to the library's users.
struct KelvaneUnitInfo {
    const char *name;
    const char *symbol;
};

namespace kvsim {

// Whether the library has a device function of that name (exports.cpp).
bool library_exports(const char *function);

// A list holds the elements of an array property (a vector, a set of readings); its length is
// that of the property's initial value.
using List = std::vector<double>;
using Value = std::variant<int64_t, double, std::string, List>;

enum class Kind { I32, U32, I64, U64, F64, Enum, Text };  // of each element, for a list

struct Limits {
    double min;
    double max;
};

struct Channel;
struct Live;

struct Property {
    const char *name;
    Kind kind;
    Value initial;
    const char *enum_type = nullptr;   // Kind::Enum: the enumeration its values belong to
    std::optional<Limits> limits{};    // a setter refuses values outside; "MinX"/"MaxX" read them
    bool writable = false;
    bool needs_attach = true;          // getters and setters fail while detached
    int32_t (*refuse_read)(const Channel &) = nullptr;  // a reason the device has no reading now
    Value (*compute)(const Channel &) = nullptr;         // a value the device derives rather than stores
    // Kept, limits too, in the device's own units; callers see them times this factor.
    double (*scale)(const Channel &) = nullptr;
    bool internal = false;             // the simulation's own state, which no script sets
};

struct EnumType {
    const char *name;
    std::vector<std::pair<int32_t, const char *>> values;
};

struct Event {
    const char *name;                       // "StateChange": registered by setOnStateChangeHandler
    std::vector<const char *> properties;   // the property each value updates (nullptr: none)
    std::vector<int> array_sizes;           // for pointer values: how many elements they point to
    // What a scripted event does to the device's state beyond `properties` (values that are
    // changes rather than new values); runs under the state lock with the event's words.
    void (*apply)(Channel &, const std::vector<std::string> &words) = nullptr;
};


// Who a class is, declared beside its own code. The channel class and the device ID are its
// own, each with its name in the library's enumerations ("ChannelClass", "DeviceID"); the
// device class is a category that several classes share, named in common.cpp.
struct Identity {
    int32_t channel_class;
    const char *channel_class_enum;  // "CHANNEL_CLASS_DIGITAL_INPUT"
    const char *channel_class_name;
    const char *channel_name;
    int32_t device_class;
    const char *device_class_name;
    int32_t device_id;
    const char *device_id_enum;      // "DEVICE_ID_KV_DIN4"
    const char *device_name;
    const char *device_sku;
    int32_t device_version;
    int32_t serial_number;
};

// A simulated channel class: who it is, its properties and events, and how it behaves live.
struct SimulatedClass {
    const char *name;  // the part after "Kelvane": "DigitalInput"
    Identity identity;
    std::vector<Property> properties;
    std::vector<Event> events;
    uint32_t default_interval_ms = 250;       // live data events when the class has no DataInterval
    void (*tick)(Channel &, Live &) = nullptr;  // live behaviour at each data interval
    // Its calls that neither read nor set a property nor register a handler: "addPositionOffset".
    std::vector<const char *> actions{};
};

// Enumerations register themselves at load time.
void add_enum(const EnumType &type);
struct EnumRegistration {
    explicit EnumRegistration(const EnumType &type) { add_enum(type); }
};

// Every class registers its model, and with it the names of its identity, at load time.
void add_class(const SimulatedClass &model);
struct ClassRegistration {
    explicit ClassRegistration(const SimulatedClass &model) { add_class(model); }
};

// State of the library that belongs to no channel registers how to forget it (kvsim_reset).
void add_reset(void (*forget)());
struct ResetRegistration {
    explicit ResetRegistration(void (*forget)()) { add_reset(forget); }
};

struct Handler {
    void (*function)() = nullptr;
    void *context = nullptr;
};

struct PendingAsync {
    std::string call;
    std::string property;
    Value value;
    Kelvane_AsyncCallback done;
    void *context;
    int32_t result;       // live mode: decided when the call was made
    double due_ms;
};

struct Channel {
    int id;
    const SimulatedClass *model;
    bool open = false;
    bool attached = false;
    int32_t serial_number = -1, hub_port = -1, channel = -1;
    int32_t held = -1;  // the channel of its class's device this handle holds, from its attach until it is deleted
    int32_t is_hub_port_device = 0, is_local = 0, is_remote = 0;
    std::string server_name;
    std::map<std::string, Value> values;
    std::map<std::string, Handler> events;  // by event name; "Attach", "Detach" and "Error" too
    std::deque<PendingAsync> pending;
    std::mt19937 random;
    double opened_ms = 0, next_tick_ms = 0;
    std::shared_ptr<void> device;  // a class's own device state beyond its properties
};

// What a live tick asks for: handler calls made once the state lock is released.
struct Live {
    std::vector<std::function<void()>> calls;
    double now_ms;
};

// Locks: `state` guards every channel's data; `callbacks` is held while any handler runs,
// so that deleting a channel waits until none of its handlers is running.
KV_STORM_REACHES std::mutex &state();
KV_STORM_REACHES std::recursive_mutex &callbacks();

// The simulated world: each class has one device, with its identity's serial number and
// `device_channels` channels of the class, that answers on any of a hub's `hub_ports` ports.
constexpr int32_t device_channels = 4;
constexpr int32_t hub_ports = 6;

// Which channel of its class's device an open handle takes when it attaches now: the one it
// holds, else the first its addressing names that no other handle holds. -1 when there is
// none, with the reason in `why` unless it is null: no device has the address (it never
// attaches), or the channels it names are held (it waits until one is free). Under the state lock.
int32_t attachable_channel(const Channel &channel, std::string *why = nullptr);

Channel *find(KelvaneHandle handle);  // null for a handle that is not a live channel
// The channels that exist now, in the order they were made; under the state lock.
KV_STORM_REACHES size_t channel_count();
KV_STORM_REACHES Channel &channel_at(size_t index);
Channel *find(int id);
const Property *property(const SimulatedClass &model, const std::string &name);
// For "MinX" or "MaxX": property X when it has limits.
const Property *limit_of(const SimulatedClass &model, const std::string &name);
KV_STORM_REACHES Handler handler(const Channel &channel, const std::string &event);  // empty when none is registered

// Tracing and forced failures, for every exported call.
void trace(const std::string &line);
bool tracing();
std::optional<int32_t> forced_failure(const char *call);
std::string show(int64_t v);
std::string show(uint64_t v);
std::string show(int32_t v);
std::string show(uint32_t v);
std::string show(double v);
std::string show(const char *text);
std::string show(KelvaneHandle handle);

// One value as show() writes it, or several as a bracketed list.
template <class T>
std::string show_elements(const T *values, size_t count)
{
    if (count == 1)
        return show(values[0]);
    std::string text = "[";
    for (size_t i = 0; i < count; ++i)
        text += (i ? ", " : "") + show(values[i]);
    return text + "]";
}

template <class... Args>
std::string show_args(const Args &...args)
{
    std::string text;
    ((text += (text.empty() ? "" : ", ") + show(args)), ...);
    return text;
}

inline int32_t finish(const char *call, const std::string &args, int32_t result, const std::string &out = {})
{
    if (tracing())
        trace(std::string("call: ") + call + "(" + args + ") = " + show(result) + (out.empty() ? "" : " -> " + out));
    return result;
}

// The checks every call on a channel makes before touching a property.
int32_t check_access(Channel *channel, const Property *prop, bool writing);
int32_t check_value(const Property &prop, const Value &value);

int32_t create(KelvaneHandle *handle, const SimulatedClass &model, const char *call);
int32_t destroy(KelvaneHandle *handle, const char *call);

template <class T>
Value to_value(T v)
{
    if constexpr (std::is_floating_point_v<T>)
        return static_cast<double>(v);
    else if constexpr (std::is_same_v<T, const char *>)
        return std::string(v ? v : "");
    else
        return static_cast<int64_t>(v);
}

template <class T>
T from_value(const Value &v)
{
    if constexpr (std::is_floating_point_v<T>)
        return std::holds_alternative<double>(v) ? std::get<double>(v) : static_cast<double>(std::get<int64_t>(v));
    else if constexpr (std::is_same_v<T, const char *>)
        return std::get<std::string>(v).c_str();
    else
        return static_cast<T>(std::holds_alternative<int64_t>(v) ? std::get<int64_t>(v)
                                                                 : static_cast<int64_t>(std::get<double>(v)));
}

// Reads a value that the channel computes rather than stores (a class's hook), or the store.
Value read(Channel &channel, const Property &prop);

// A value of `prop` in the device's units as callers see it, and back.
inline Value shown(const Channel &channel, const Property &prop, const Value &kept)
{
    return prop.scale ? Value{from_value<double>(kept) * prop.scale(channel)} : kept;
}
inline Value kept(const Channel &channel, const Property &prop, const Value &shown)
{
    return prop.scale ? Value{from_value<double>(shown) / prop.scale(channel)} : shown;
}

// How many values a getter of the property fills: the length of a list, else 1.
inline size_t elements(const Property &prop)
{
    return std::holds_alternative<List>(prop.initial) ? std::get<List>(prop.initial).size() : 1;
}

// Element `i` of a list, or the value itself.
template <class T>
T element(const Value &v, size_t i)
{
    return std::holds_alternative<List>(v) ? static_cast<T>(std::get<List>(v).at(i)) : from_value<T>(v);
}

// `count` words from `first` as the elements of a list property; false when one is no number.
bool parse_list(const Property &prop, const std::vector<std::string> &words, size_t first, size_t count, List &out);

// Why a script may not give `prop` the `count` words from `first` (its value, or its list's
// elements): the property is the simulation's own state, or a word is a number that its kind
// does not hold. Empty when it may, and for words that are no number of its kind: parsing
// says why of those.
std::string refusal(const Property &prop, const std::vector<std::string> &words, size_t first = 0, size_t count = 1);

template <class T>
int32_t get(KelvaneHandle handle, const char *call, const char *name, T *out)
{
    std::lock_guard<std::mutex> lock(state());
    Channel *channel = find(handle);
    std::string args = show(handle);
    if (auto forced = forced_failure(call))
        return finish(call, args, *forced);
    const Property *prop = channel ? property(*channel->model, name) : nullptr;
    const Property *limited = channel && !prop ? limit_of(*channel->model, name) : nullptr;
    if (int32_t code = check_access(channel, prop ? prop : limited, false))
        return finish(call, args, code);
    if (!out)
        return finish(call, args, KELVANE_EINVAL);
    if (prop && prop->refuse_read)
        if (int32_t code = prop->refuse_read(*channel))
            return finish(call, args, code);
    // A list fills one value per element; "MinX" and "MaxX" read the limits of X, per element.
    size_t count = elements(prop ? *prop : *limited);
    Value stored = prop ? shown(*channel, *prop, read(*channel, *prop)) : Value{};
    for (size_t i = 0; i < count; ++i)
        out[i] = limited ? from_value<T>(shown(*channel, *limited,
                                               Value{name[1] == 'i' ? limited->limits->min : limited->limits->max}))
                         : element<T>(stored, i);
    return finish(call, args, 0, show_elements(out, count));
}

template <class T>
int32_t set(KelvaneHandle handle, const char *call, const char *name, T value)
{
    std::lock_guard<std::mutex> lock(state());
    Channel *channel = find(handle);
    std::string args = show_args(handle, value);
    if (auto forced = forced_failure(call))
        return finish(call, args, *forced);
    const Property *prop = channel ? property(*channel->model, name) : nullptr;
    if (int32_t code = check_access(channel, prop, true))
        return finish(call, args, code);
    Value v = kept(*channel, *prop, to_value(value));
    if (int32_t code = check_value(*prop, v))
        return finish(call, args, code);
    channel->values[name] = v;
    return finish(call, args, 0);
}

// A getter of a text property into the caller's buffer, with one more value: refuses with
// KELVANE_ENOENT until `received` says a text came, and with KELVANE_EINVAL, leaving the buffer
// untouched, when the text and its terminator do not fit.
template <class T>
int32_t get_text_into(KelvaneHandle handle, const char *call, const char *text_property, char *buffer, size_t size,
                      const char *value_property, const char *value_name, T *value, bool (*received)(Channel &))
{
    std::lock_guard<std::mutex> lock(state());
    Channel *channel = find(handle);
    std::string args = show(handle) + (buffer ? ", buffer, " : ", null, ") + show(static_cast<uint64_t>(size)) +
                       (value ? std::string(", &") + value_name : ", null");
    if (auto forced = forced_failure(call))
        return finish(call, args, *forced);
    if (int32_t code = check_access(channel, channel ? property(*channel->model, text_property) : nullptr, false))
        return finish(call, args, code);
    if (!buffer || !value)
        return finish(call, args, KELVANE_EINVAL);
    if (!received(*channel))
        return finish(call, args, KELVANE_ENOENT);
    const std::string &text = std::get<std::string>(channel->values[text_property]);
    if (text.size() >= size)
        return finish(call, args, KELVANE_EINVAL);
    std::copy(text.c_str(), text.c_str() + text.size() + 1, buffer);
    *value = from_value<T>(channel->values[value_property]);
    return finish(call, args, 0, show(static_cast<const char *>(buffer)) + ", " + show(*value));
}

KV_STORM_REACHES double now_ms();

template <class T>
int32_t set_async(KelvaneHandle handle, const char *call, const char *name, T value, Kelvane_AsyncCallback done,
                  void *context)
{
    std::lock_guard<std::mutex> lock(state());
    Channel *channel = find(handle);
    std::string args = show_args(handle, value) + ", done, " + (context ? "ctx" : "null");
    if (auto forced = forced_failure(call))
        return finish(call, args, *forced);
    if (!channel)
        return finish(call, args, KELVANE_EINVAL);
    const Property *prop = property(*channel->model, name);
    int32_t result = check_access(channel, prop, true);
    Value v = result == 0 ? kept(*channel, *prop, to_value(value)) : to_value(value);
    if (result == 0)
        result = check_value(*prop, v);
    channel->pending.push_back({call, name, v, done, context, result, now_ms() + 20});
    return finish(call, args, 0);
}

// An action: `effect` runs under the state lock once the channel checks pass. What `shown`
// holds once the effect has succeeded is traced as the call's result (a query's values).
int32_t action(KelvaneHandle handle, const char *call, const std::string &args,
               const std::function<int32_t(Channel &)> &effect, const std::string *shown = nullptr);

// Replacing a handler waits until no handler runs: once it returns, the old handler's
// context is no longer in use and may go.
template <class Fn>
int32_t set_handler(KelvaneHandle handle, const char *call, const char *event, Fn function, void *context)
{
    std::lock_guard<std::recursive_mutex> quiet(callbacks());
    std::lock_guard<std::mutex> lock(state());
    Channel *channel = find(handle);
    std::string args = show(handle) + (function ? ", handler, " : ", null, ") + (context ? "ctx" : "null");
    if (auto forced = forced_failure(call))
        return finish(call, args, *forced);
    if (!channel)
        return finish(call, args, KELVANE_EINVAL);
    channel->events[event] = {reinterpret_cast<void (*)()>(function), context};
    return finish(call, args, 0);
}

// Calls a registered data-event handler of its exact type; the state lock must not be held.
template <class Fn, class... Args>
void call_event(Channel &channel, const char *event, Args... values)
{
    Handler registered;
    {
        std::lock_guard<std::mutex> lock(state());
        registered = handler(channel, event);
    }
    if (registered.function)
        reinterpret_cast<Fn>(registered.function)(reinterpret_cast<KelvaneHandle>(&channel), registered.context, values...);
}

// Helpers for the live behaviour of the classes, run under the state lock.

// A stored numeric value as a double.
inline double number(Channel &channel, const char *property) { return from_value<double>(channel.values[property]); }

// `value` at the device's resolution of 1/steps, as the double nearest to the decimal reading.
inline double rounded(double value, double steps) { return std::round(value * steps) / steps; }

// Whether `value` differs from the stored `property` by more than the `trigger` property.
inline bool moved_past(Channel &channel, const char *property, double value, const char *trigger)
{
    return std::fabs(value - number(channel, property)) > number(channel, trigger);
}

// Sends a data event once the state lock is released; values that point at data the event
// does not own need a call of their own that keeps them alive.
template <class Fn, class... Args>
void report(Live &live, Channel &channel, const char *event, Args... values)
{
    live.calls.push_back([&channel, event, values...] { call_event<Fn>(channel, event, values...); });
}

// Keeps `value` as `property` and reports it (with any values that go with it) when it moved
// past the `trigger` property; says whether it did.
template <class Fn, class... More>
bool report_change(Live &live, Channel &channel, const char *property, const char *trigger, const char *event,
                   double value, More... more)
{
    if (!moved_past(channel, property, value, trigger))
        return false;
    channel.values[property] = value;
    report<Fn>(live, channel, event, value, more...);
    return true;
}

// A reading that wanders about `centre`: a slow swing, a quicker ripple and some noise.
struct Drift {
    double centre;
    double swing = 0;       // amplitude of the swing, over `swing_s` seconds
    double swing_s = 1;
    double ripple = 0;      // amplitude of the ripple, over `ripple_s` seconds
    double ripple_s = 1;
    double noise = 0;       // standard deviation of the noise
};

// The reading of `drift` now, counted from the channel's open.
inline double drifting(Channel &channel, const Live &live, const Drift &drift)
{
    using std::numbers::pi;
    double seconds = (live.now_ms - channel.opened_ms) / 1000.0;
    double noise = drift.noise > 0 ? std::normal_distribution<double>(0.0, drift.noise)(channel.random) : 0.0;
    return drift.centre + drift.swing * std::sin(2.0 * pi * seconds / drift.swing_s) +
           drift.ripple * std::sin(2.0 * pi * seconds / drift.ripple_s) + noise;
}

// A sensor on an analog input: `convert` gives the value that a sensor of the channel's
// SensorType makes of the reading, with its unit (null for no sensor); that value is reported
// past its own change trigger.
using SensorConversion = const KelvaneUnitInfo *(*)(int64_t sensor_type, double reading, double &value);

template <class Fn>
void report_sensor_change(Live &live, Channel &channel, double reading, SensorConversion convert)
{
    double value = 0;
    if (const KelvaneUnitInfo *unit = convert(from_value<int64_t>(channel.values["SensorType"]), reading, value))
        report_change<Fn>(live, channel, "SensorValue", "SensorValueChangeTrigger", "SensorChange", value, unit);
}

// Turns words into the values of a handler's parameters and calls it (scripted data events).
using EventInvoker = int (*)(Channel &, const Event &, const Handler &, const std::vector<std::string> &, std::string &);
void add_event_invoker(const char *class_name, const char *event, EventInvoker invoker);

bool parse_word(const std::string &word, int64_t &out);
bool parse_word(const std::string &word, uint64_t &out);  // no sign: the whole unsigned range
bool parse_word(const std::string &word, double &out);
// A word as a value of the property's kind, every bit of a 64-bit integer kept (an unsigned
// one is stored as the signed integer of the same bits, as `to_value` stores it).
bool parse_value(const Property &prop, const std::string &word, Value &out);

// The values that a scripted event gives the properties it updates, parsed, by property;
// `taken` says how many words each handler parameter takes. Says why when a script may not
// give one of them (see refusal).
using EventValues = std::vector<std::pair<const Property *, Value>>;
std::string event_values(const SimulatedClass &model, const Event &event, const std::vector<std::string> &words,
                         const std::vector<size_t> &taken, EventValues &values);

// Whether the integer parameter type T holds `number`; says why not.
template <class T>
bool holds(int64_t number, const std::string &word, std::string &why)
{
    if (std::in_range<T>(number))
        return true;
    why = "out of range (" + std::to_string(std::numeric_limits<T>::min()) + " to " +
          std::to_string(std::numeric_limits<T>::max()) + "): " + word;
    return false;
}

// A handler parameter that points to an array of numbers (`const double *`, `const uint32_t *`).
template <class T>
constexpr bool is_number_array =
    std::is_pointer_v<T> && !std::is_same_v<T, const char *> && std::is_arithmetic_v<std::remove_pointer_t<T>>;

// The arrays of one scripted event, of whatever element type, kept until its handler returns.
struct EventArrays {
    std::vector<std::shared_ptr<void>> kept;
    template <class E>
    E *make(size_t count)
    {
        auto array = std::make_shared<std::vector<E>>(count);
        kept.push_back(array);
        return array->data();
    }
};

template <class T>
bool parse_param(const std::vector<std::string> &words, size_t &next, int array_size, EventArrays &arrays,
                 std::vector<std::string> &texts, T &out, std::string &why)
{
    if constexpr (is_number_array<T>) {
        using E = std::remove_const_t<std::remove_pointer_t<T>>;
        E *values = arrays.make<E>(static_cast<size_t>(array_size));
        for (int i = 0; i < array_size; ++i, ++next) {
            std::conditional_t<std::is_floating_point_v<E>, double, int64_t> number{};
            if (next >= words.size() || !parse_word(words[next], number)) {
                why = "expected " + std::to_string(array_size) + " numbers for an array value";
                return false;
            }
            if constexpr (!std::is_floating_point_v<E>)
                if (!holds<E>(number, words[next], why))
                    return false;
            values[i] = static_cast<E>(number);
        }
        out = values;
        return true;
    } else if constexpr (std::is_pointer_v<T> && !std::is_same_v<T, const char *>) {
        out = nullptr;  // a pointer the handler does not read
        return true;
    } else {
        if (next >= words.size()) {
            why = "too few values";
            return false;
        }
        const std::string &word = words[next++];
        if constexpr (std::is_same_v<T, const char *>) {
            texts.push_back(word);
            out = nullptr;  // set once `texts` stops growing
            return true;
        } else if constexpr (std::is_floating_point_v<T>) {
            double d;
            if (!parse_word(word, d))
                return why = "not a number: " + word, false;
            out = static_cast<T>(d);
            return true;
        } else if constexpr (std::is_same_v<T, uint64_t>) {
            uint64_t u;
            if (!parse_word(word, u))
                return why = "not an unsigned integer: " + word, false;
            out = u;
            return true;
        } else {
            int64_t i;
            if (!parse_word(word, i))
                return why = "not an integer: " + word, false;
            if (!holds<T>(i, word, why))
                return false;
            out = static_cast<T>(i);
            return true;
        }
    }
}

// How many words of a scripted event one handler parameter takes.
template <class T>
constexpr size_t words_taken(int array_size)
{
    if constexpr (is_number_array<T>)
        return static_cast<size_t>(array_size);
    else if constexpr (std::is_pointer_v<T> && !std::is_same_v<T, const char *>)
        return 0;
    else
        return 1;
}

template <class Fn>
struct Invoker;

template <class... A>
struct Invoker<void (*)(KelvaneHandle, void *, A...)> {
    template <size_t... I>
    static int run(Channel &channel, const Event &event, const Handler &handler, const std::vector<std::string> &words,
                   std::string &why, std::index_sequence<I...>)
    {
        [[maybe_unused]] auto size_of = [&](size_t i) { return i < event.array_sizes.size() ? event.array_sizes[i] : 0; };
        // What the event gives its properties is checked first, so that a refusal names the property.
        EventValues values;
        std::string problem = event_values(*channel.model, event, words, {words_taken<A>(size_of(I))...}, values);
        if (!problem.empty())
            return why = problem, -1;
        std::tuple<A...> params{};
        EventArrays arrays;
        std::vector<std::string> texts;
        texts.reserve(sizeof...(A));
        size_t next = 0;
        bool ok = (parse_param(words, next, size_of(I), arrays, texts, std::get<I>(params), why) && ...);
        if (!ok)
            return -1;
        if (next != words.size())
            return why = "too many values", -1;
        size_t text_index = 0;
        [[maybe_unused]] auto fix_text = [&](auto &param) {
            if constexpr (std::is_same_v<std::decay_t<decltype(param)>, const char *>)
                param = texts[text_index++].c_str();
        };
        (fix_text(std::get<I>(params)), ...);
        // Values become the device's state before the handler hears of them.
        {
            std::lock_guard<std::mutex> lock(state());
            for (auto &[prop, value] : values)  // a list is kept as given, as a script's `set` keeps it
                channel.values[prop->name] = elements(*prop) > 1 ? value : kept(channel, *prop, value);
            if (event.apply)
                event.apply(channel, words);
        }
        using Fn = void (*)(KelvaneHandle, void *, A...);
        reinterpret_cast<Fn>(handler.function)(reinterpret_cast<KelvaneHandle>(&channel), handler.context,
                                               std::get<I>(params)...);
        return 0;
    }
    static int invoke(Channel &channel, const Event &event, const Handler &handler, const std::vector<std::string> &words,
                      std::string &why)
    {
        return run(channel, event, handler, words, why, std::index_sequence_for<A...>{});
    }
};

struct InvokerRegistration {
    InvokerRegistration(const char *class_name, const char *event, EventInvoker invoker)
    {
        add_event_invoker(class_name, event, invoker);
    }
};

// The value type of an exported call as its header declares it: what a getter's out-parameter
// points to, what a setter (or an asynchronous setter) takes. The stamps take it from there.
template <class F>
struct getter_value;
template <class T>
struct getter_value<int32_t (*)(KelvaneHandle, T *)> {
    using type = T;
};
template <class F>
struct setter_value;
template <class T>
struct setter_value<int32_t (*)(KelvaneHandle, T)> {
    using type = T;
};
template <class T>
struct setter_value<int32_t (*)(KelvaneHandle, T, Kelvane_AsyncCallback, void *)> {
    using type = T;
};
template <auto Call>
using got_t = typename getter_value<decltype(Call)>::type;
template <auto Call>
using taken_t = typename setter_value<decltype(Call)>::type;

}  // namespace kvsim

// Stamps for the exported functions of a channel class, each of a call its header declares.
#define KV_CREATE_DELETE(Class, model)                                                                      \
    static const kvsim::ClassRegistration class_registration{model};                                        \
    KV_EXPORT int32_t Kelvane##Class##_create(KelvaneHandle *h) { return kvsim::create(h, model, "Kelvane" #Class "_create"); } \
    KV_EXPORT int32_t Kelvane##Class##_delete(KelvaneHandle *h) { return kvsim::destroy(h, "Kelvane" #Class "_delete"); }

#define KV_GET(Class, Prop)                                                                                       \
    KV_EXPORT int32_t Kelvane##Class##_get##Prop(KelvaneHandle h, kvsim::got_t<&Kelvane##Class##_get##Prop> *out) \
    {                                                                                                             \
        return kvsim::get(h, "Kelvane" #Class "_get" #Prop, #Prop, out);                                          \
    }

#define KV_SET(Class, Prop)                                                                                          \
    KV_EXPORT int32_t Kelvane##Class##_set##Prop(KelvaneHandle h, kvsim::taken_t<&Kelvane##Class##_set##Prop> value) \
    {                                                                                                                \
        return kvsim::set(h, "Kelvane" #Class "_set" #Prop, #Prop, value);                                           \
    }

#define KV_SET_ASYNC(Class, Prop)                                                                               \
    KV_EXPORT int32_t Kelvane##Class##_set##Prop##_async(                                                       \
        KelvaneHandle h, kvsim::taken_t<&Kelvane##Class##_set##Prop##_async> value, Kelvane_AsyncCallback done, \
        void *ctx)                                                                                              \
    {                                                                                                           \
        return kvsim::set_async(h, "Kelvane" #Class "_set" #Prop "_async", #Prop, value, done, ctx);            \
    }

#define KV_EVENT(Class, Event)                                                                                    \
    KV_EXPORT int32_t Kelvane##Class##_setOn##Event##Handler(KelvaneHandle h, Kelvane##Class##_On##Event##Handler fn, \
                                                             void *ctx)                                           \
    {                                                                                                             \
        return kvsim::set_handler(h, "Kelvane" #Class "_setOn" #Event "Handler", #Event, fn, ctx);                \
    }                                                                                                             \
    static const kvsim::InvokerRegistration invoker_##Event{                                                      \
        #Class, #Event, &kvsim::Invoker<Kelvane##Class##_On##Event##Handler>::invoke};
