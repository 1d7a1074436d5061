// The channel object core: what every channel external is made of besides its own class
// description. An external describes its class as rows (one per message, one per data
// event) and hands them to `register_channel_class` from its `main`.
#pragma once

#include "handler_kinds.h"

#include <kelvane22/kelvane22.h>
#include <maxapi.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kelvane {

enum : uint32_t {
    FLAG_STARTED = 1,
    FLAG_HUB_PORT_CAPABLE = 2,
    FLAG_AUTO_FLUSH = 4,
};

struct ChannelObject {
    t_object header;
    KelvaneHandle handle;
    std::atomic<uint32_t> flags;
    int32_t serial_number;
    int32_t hub_port;
    int32_t channel;
    int32_t is_hub_port_device;
    int32_t is_local;
    int32_t is_remote;
    int32_t verbose;
    void *main_outlet;
    void *error_outlet;  // absent from the record of the one-outlet variant: never touch it there
};

ChannelObject *as_channel(void *x) { return static_cast<ChannelObject *>(x); }
void *main_outlet_of(ChannelObject *x) { return x->main_outlet; }
bool is_started(const ChannelObject *x) { return x->flags.load(std::memory_order_relaxed) & FLAG_STARTED; }
bool auto_flush_on(const ChannelObject *x) { return x->flags.load(std::memory_order_relaxed) & FLAG_AUTO_FLUSH; }
KelvaneHandle handle_of(const ChannelObject *x) { return x->handle; }

// Variant bits of a class description; a class without event rows is the no-data-events variant.
enum Variant : unsigned {
    ONE_OUTLET = 0,
    ERROR_OUTLET = 1,
    HUB_PORT_CAPABLE = 2,
    AUTO_FLUSH = 4,
};

struct ChannelClass {
    const char *name;
    int32_t (*create)(KelvaneHandle *);
    int32_t (*destroy)(KelvaneHandle *);
    unsigned variant;
    const char *digest;       // one line: what the object is for
    const char *description;  // a few sentences for its reference page
    // Its family ("Motors"), the tag of its reference page, and maybe a second one whose members
    // it is related to as well: {"Motors", "Motion"}.
    const char *families[2];
};

// The external's record holds this many data events and messages at most.
constexpr size_t MAX_EVENT_ROWS = 8;
constexpr size_t MAX_MESSAGE_ROWS = 96;
// The messages every channel external registers first, before "start" and "stop".
constexpr size_t COMMON_MESSAGES = 33;

// The core's own argument failures reuse the library's "invalid argument" code.
constexpr int32_t ARGUMENT_FAILURE = 21;

// Creates and registers the class: common messages, "start", "stop", then `messages` in order,
// then the host's "assist" method; fills in the exported record.
template <size_t M, size_t E>
int register_channel_class(const ChannelClass &cls, const MessageRow (&messages)[M], const EventRow (&events)[E]);
template <size_t M>
int register_channel_class(const ChannelClass &cls, const MessageRow (&messages)[M]);

// What `register_channel_class` is made of; exposed for tests.
int register_channel_class(const ChannelClass &cls, const MessageRow *messages, size_t message_count,
                           const EventRow *events, size_t event_count);
int32_t parse_creation_args(ChannelObject *x, long argc, const t_atom *argv);
int32_t apply_addressing(ChannelObject *x);
void *channel_new(t_symbol *s, long argc, t_atom *argv);
void channel_free(void *x);  // the host calls it with the record as a plain pointer
void register_common_methods();

// The handler of a message that switches the automatic flush of drawing actions (a long:
// non-zero on, 0 off). No device call, no output.
void set_auto_flush(void *self, t_atom_long on);

template <size_t M, size_t E>
int register_channel_class(const ChannelClass &cls, const MessageRow (&messages)[M], const EventRow (&events)[E])
{
    static_assert(E <= MAX_EVENT_ROWS, "more data events than the external's record holds");
    static_assert(COMMON_MESSAGES + 2 + M <= MAX_MESSAGE_ROWS, "more messages than the external's record holds");
    return register_channel_class(cls, messages, M, events, E);
}

template <size_t M>
int register_channel_class(const ChannelClass &cls, const MessageRow (&messages)[M])
{
    static_assert(COMMON_MESSAGES + 2 + M <= MAX_MESSAGE_ROWS, "more messages than the external's record holds");
    return register_channel_class(cls, messages, M, nullptr, 0);
}

}  // namespace kelvane
