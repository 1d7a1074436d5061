#include "channel_object.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kelvane {

namespace {

t_class *channel_class = nullptr;
const ChannelClass *description = nullptr;
const EventRow *event_rows = nullptr;
size_t event_count = 0;

// What the record tells of the class: plain static arrays, filled in by register_channel_class.
kelvane_message_record message_records[MAX_MESSAGE_ROWS];
kelvane_event_record event_records[MAX_EVENT_ROWS];
// The inlet's text names the class's own messages, cut to a hover's length.
constexpr size_t INLET_TEXT_SIZE = 256;
char inlet_text[INLET_TEXT_SIZE];
char main_outlet_text[ASSIST_TEXT_SIZE];
const char *inlet_texts[1] = {inlet_text};
const char *outlet_texts[2] = {main_outlet_text, "Errors the device library reports for the channel: errorevent CODE DESCRIPTION"};

bool has_error_outlet() { return description->variant & ERROR_OUTLET; }

// The record of the one-outlet variant ends before `error_outlet`; the queue's slots follow.
size_t fields_size() { return has_error_outlet() ? sizeof(ChannelObject) : offsetof(ChannelObject, error_outlet); }
long record_size() { return static_cast<long>(queue_shape.offset + queue_shape.capacity * queue_shape.stride); }

constexpr size_t round_up(size_t n, size_t to) { return (n + to - 1) / to * to; }

// Room for a quarter of a second of every data event at the shortest data interval (1 ms),
// and a few slots that only attach, detach and error events may take.
constexpr size_t DATA_SLOTS_PER_EVENT = 256;
constexpr size_t CONTROL_SLOTS = 16;

QueueShape shape_for(const EventRow *events, size_t count)
{
    size_t atoms = 2;  // "errorevent CODE DESCRIPTION"
    for (size_t i = 0; i < count; ++i)
        atoms = events[i].atom_count > atoms ? events[i].atom_count : atoms;
    QueueShape shape;
    shape.capacity = 1;
    while (shape.capacity < DATA_SLOTS_PER_EVENT * count + CONTROL_SLOTS)
        shape.capacity *= 2;
    shape.data_limit = shape.capacity - CONTROL_SLOTS;
    constexpr size_t align = alignof(QueuedEvent) > alignof(t_atom) ? alignof(QueuedEvent) : alignof(t_atom);
    static_assert(sizeof(QueuedEvent) % alignof(t_atom) == 0, "the atoms follow a slot's header");
    shape.stride = round_up(sizeof(QueuedEvent) + atoms * sizeof(t_atom), align);
    shape.offset = round_up(fields_size(), align);
    return shape;
}

// The creation arguments: each key=value with a decimal integer, parsed into its field. The
// record tells the same table, so that documents list what the parser takes.
struct CreationKey {
    kelvane_creation_argument told;
    int32_t ChannelObject::*field;
};
const CreationKey creation_keys[] = {
    {{"serialnumber", A_LONG, "serialnumber=N", "opens only the device with this serial number (any device when absent)."},
     &ChannelObject::serial_number},
    {{"hubport", A_LONG, "hubport=N", "opens only a device on this port of a hub (any port when absent)."},
     &ChannelObject::hub_port},
    {{"channel", A_LONG, "channel=N", "opens only this channel of the device (any channel of the class when absent)."},
     &ChannelObject::channel},
    {{"ishubport", A_LONG, "ishubport=1", "opens the hub port itself as this kind of channel (only classes a hub port can be)."},
     &ChannelObject::is_hub_port_device},
    {{"remote", A_LONG, "remote=1", "opens the channel only through a network server (see KelvaneNet)."},
     &ChannelObject::is_remote},
    {{"local", A_LONG, "local=1", "opens only a channel attached to this computer (not together with remote=1)."},
     &ChannelObject::is_local},
    {{"verbose", A_LONG, "verbose=1", "accepted and kept for compatibility (it changes nothing)."},
     &ChannelObject::verbose},
};
constexpr size_t CREATION_KEYS = sizeof creation_keys / sizeof creation_keys[0];
kelvane_creation_argument creation_records[CREATION_KEYS];

// ishubport= is taken only where a hub port can be one of the class's channels.
bool takes(const CreationKey &k, bool hub_port_capable)
{
    return hub_port_capable || k.field != &ChannelObject::is_hub_port_device;
}

// "key=" then optional blanks, an optional sign and at least one digit; the rest is ignored.
// A value outside the signed 32-bit range is not accepted.
bool match_pattern(const char *text, const char *key, int32_t &value)
{
    size_t key_length = std::strlen(key);
    if (std::strncmp(text, key, key_length) != 0 || text[key_length] != '=')
        return false;
    const char *p = text + key_length + 1;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
        ++p;
    const char *digits = (*p == '+' || *p == '-') ? p + 1 : p;
    if (*digits < '0' || *digits > '9')
        return false;
    errno = 0;
    long long v = std::strtoll(p, nullptr, 10);
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
        return false;
    value = static_cast<int32_t>(v);
    return true;
}

// Attach, detach and error events are queued like data events, with room kept for them, and
// are never dropped by "stop".
void queue_control_event(ChannelObject *x, void *outlet, t_symbol *selector, const t_atom *atoms, short argc)
{
    EventReservation r;
    if (!reserve_event(x, EventKind::control, r))
        return;
    for (short i = 0; i < argc; ++i)
        r.atoms[i] = atoms[i];
    publish_event(x, r, outlet, selector, argc);
}

void on_attach(KelvaneHandle, void *context)
{
    static std::atomic<t_symbol *> selector{nullptr};
    auto *x = static_cast<ChannelObject *>(context);
    queue_control_event(x, main_outlet_of(x), cached_selector(selector, "attach", false), nullptr, 0);
}

void on_detach(KelvaneHandle, void *context)
{
    static std::atomic<t_symbol *> selector{nullptr};
    auto *x = static_cast<ChannelObject *>(context);
    queue_control_event(x, main_outlet_of(x), cached_selector(selector, "detach", false), nullptr, 0);
}

void on_error(KelvaneHandle, void *context, int32_t code, const char *text)
{
    static std::atomic<t_symbol *> selector{nullptr};
    auto *x = static_cast<ChannelObject *>(context);
    t_atom atoms[2];
    atom_setlong(&atoms[0], code);
    atom_setsym(&atoms[1], gensym(text ? text : ""));
    queue_control_event(x, x->error_outlet, cached_selector(selector, "errorevent", false), atoms, 2);
}

void channel_start(void *self) { as_channel(self)->flags.fetch_or(FLAG_STARTED); }
void channel_stop(void *self)
{
    ChannelObject *x = as_channel(self);
    x->flags.fetch_and(~uint32_t{FLAG_STARTED});
    x->stops.fetch_add(1);  // what was queued before it stays unsent
}

// The messages every channel external answers, in the order registered.
const MessageRow common_rows[] = {
    GETTER(Kelvane, LibraryVersion, "the version of the device library"),
    GETTER(Kelvane, Attached, "whether the device is attached (1) or not (0)"),
    GETTER(Kelvane, IsChannel, "whether the object has a channel of a device open (1) or not (0)"),
    PROPERTY(Kelvane, IsLocal, "local",
             "whether the channel opens only on a device attached to this computer (1) or not (0)"),
    PROPERTY(Kelvane, IsRemote, "remote",
             "whether the channel opens only on a device reached through a network server (1) or not (0)"),
    // A local channel names no server: its getters answer only through one.
    NETWORK_GETTER(Kelvane, ServerName, "the name of the network server the channel is reached through"),
    SETTER(Kelvane, ServerName, "name", "the name of the network server the channel is reached through")
        .read_back_by("getServerName"),
    NETWORK_GETTER(Kelvane, ServerPeerName, "the network address of the server the channel is reached through"),
    NETWORK_GETTER(Kelvane, ServerHostname, "the host name of the network server the channel is reached through"),
    NETWORK_GETTER(Kelvane, ServerUniqueName, "the unique name of the network server the channel is reached through"),
    PROPERTY(Kelvane, Channel, "channel", "the index of the channel on its device"),
    ENUM_GETTER(Kelvane, ChannelClass, "ChannelClass", "the class of the channel, by the library's name for it"),
    GETTER(Kelvane, ChannelClassName, "the name of the channel's class, in words"),
    GETTER(Kelvane, ChannelName, "the name of the channel, in words"),
    ENUM_GETTER(Kelvane, ChannelSubclass, "ChannelSubclass",
                "the subclass of the channel, by the library's name for it"),
    ENUM_GETTER(Kelvane, DeviceClass, "DeviceClass", "the class of the device, by the library's name for it"),
    GETTER(Kelvane, DeviceClassName, "the name of the device's class, in words"),
    ENUM_GETTER(Kelvane, DeviceID, "DeviceID", "the model of the device, by the library's name for it"),
    PROPERTY(Kelvane, DeviceLabel, "label", "the label of the device, a name its user gives it"),
    GETTER(Kelvane, DeviceName, "the name of the device, in words"),
    PROPERTY(Kelvane, DeviceSerialNumber, "serialNumber", "the serial number of the device"),
    GETTER(Kelvane, DeviceSKU, "the part number (SKU) of the device"),
    GETTER(Kelvane, DeviceVersion, "the version number of the device"),
    PROPERTY(Kelvane, IsHubPortDevice, "hubPortDevice",
             "whether the channel is a hub port used directly (1) or a device on the port (0)"),
    PROPERTY(Kelvane, HubPort, "port", "the hub port the device is on"),
    GETTER(Kelvane, HubPortCount, "the number of ports of the hub the device is on"),
};
static_assert(sizeof common_rows / sizeof common_rows[0] == COMMON_MESSAGES);

const MessageRow start_stop_rows[] = {
    message_row("start", &channel_start,
                "Starts sending the channel's data events out of the left outlet. Each leaves on the host's "
                "scheduler, at most one scheduler tick after the device reported it."),
    message_row("stop", &channel_stop,
                "Stops sending data events: they are dropped until the next start, and so are those not yet sent. "
                "Replies to messages, attach and detach still go out."),
};

void free_clock(ChannelObject *x)
{
    clock_unset(x->clock);
    object_free(x->clock);
    x->clock = nullptr;
}

// Deletes the channel before the host releases the record. Should the library refuse, it
// still holds the record as its handlers' context: every handler comes off the channel
// before the record goes, and the delete is tried once more.
void delete_channel(ChannelObject *x)
{
    int32_t code = description->destroy(&x->handle);
    if (code == 0)
        return;
    if (has_error_outlet())
        Kelvane_setOnErrorHandler(x->handle, nullptr, nullptr);
    Kelvane_setOnAttachHandler(x->handle, nullptr, nullptr);
    Kelvane_setOnDetachHandler(x->handle, nullptr, nullptr);
    for (size_t i = 0; i < event_count; ++i)
        event_rows[i].unregister_handler(x->handle);
    post_error(code, "%s_delete() failed", description->name);
    if (int32_t again = description->destroy(&x->handle))
        post_error(again, "%s_delete() failed", description->name);
}

// A construction that fails after the channel exists deletes it again, so that the library
// never calls a handler with a record that the host is about to release.
void *abandon(ChannelObject *x)
{
    delete_channel(x);
    free_clock(x);
    return nullptr;
}

// A creation argument as the line that refuses it names it: a number as it was written.
void argument_text(const t_atom &a, char *out, size_t size)
{
    if (a.a_type == A_LONG)
        format_text(out, size, "%lld", static_cast<long long>(a.a_w.w_long));
    else if (a.a_type == A_FLOAT)
        format_text(out, size, "%g", static_cast<double>(a.a_w.w_float));
    else
        format_text(out, size, "%s", atom_getsym(&a)->s_name);
}

}  // namespace

QueueShape queue_shape;

// Sends no more than what was queued when it began: devices that report faster than the patch
// takes their events must not keep the scheduler in one object. The rest waits for the next tick.
void send_queued_events(void *self)
{
    ChannelObject *x = as_channel(self);
    size_t position = x->queue_head.load(std::memory_order_relaxed);
    const size_t end = x->queue_tail.load(std::memory_order_acquire);
    for (;;) {
        QueuedEvent *e = queued_event_at(x, position);
        if (e->sequence.load(std::memory_order_seq_cst) != position + 1)
            break;
        if (position == end) {
            clock_delay(x->clock, 0);
            break;
        }
        // A data event queued before a "stop" stays unsent, as does one the patch stopped meanwhile.
        if (e->kind == EventKind::control ||
            (is_started(x) && e->stops == x->stops.load(std::memory_order_relaxed)))
            outlet_anything(e->outlet, e->selector, e->argc, e->argc > 0 ? atoms_of(e) : nullptr);
        e->sequence.store(position + queue_shape.capacity, std::memory_order_release);
        x->queue_head.store(++position, std::memory_order_seq_cst);
    }
    if (uint32_t dropped = x->dropped.exchange(0, std::memory_order_relaxed))
        post_error(0, "%s: %u events dropped: the host's scheduler fell behind the device", description->name,
                   static_cast<unsigned>(dropped));
}

void set_auto_flush(void *self, t_atom_long on)
{
    if (on)
        as_channel(self)->flags.fetch_or(FLAG_AUTO_FLUSH);
    else
        as_channel(self)->flags.fetch_and(~uint32_t{FLAG_AUTO_FLUSH});
}

int32_t parse_creation_args(ChannelObject *x, long argc, const t_atom *argv)
{
    const bool hub_port_capable = x->flags.load() & FLAG_HUB_PORT_CAPABLE;
    for (long i = 0; i < argc; ++i) {
        const char *text = atom_getsym(&argv[i])->s_name;
        int32_t value = 0;
        const CreationKey *key = nullptr;
        for (const CreationKey &k : creation_keys)
            if (takes(k, hub_port_capable) && match_pattern(text, k.told.key, value)) {
                key = &k;
                break;
            }
        if (key)
            x->*key->field = value;
        else {
            char named[POST_BUFFER];
            argument_text(argv[i], named, sizeof named);
            post_error(0, "unsupported argument: %s", named);
            return ARGUMENT_FAILURE;
        }
    }
    return 0;
}

int32_t apply_addressing(ChannelObject *x)
{
    if (x->is_remote && x->is_local) {
        post_error(0, "remote and local both defined");
        return ARGUMENT_FAILURE;
    }
    if (x->serial_number != -1)
        Kelvane_setDeviceSerialNumber(x->handle, x->serial_number);
    if (x->hub_port != -1)
        Kelvane_setHubPort(x->handle, x->hub_port);
    if (x->channel != -1)
        Kelvane_setChannel(x->handle, x->channel);
    if (x->is_hub_port_device)
        Kelvane_setIsHubPortDevice(x->handle, 1);
    if (x->is_local)
        Kelvane_setIsLocal(x->handle, 1);
    if (x->is_remote)
        Kelvane_setIsRemote(x->handle, 1);
    return 0;
}

void *channel_new(t_symbol *, long argc, t_atom *argv)
{
    auto *x = static_cast<ChannelObject *>(object_alloc(channel_class));
    x->serial_number = x->hub_port = x->channel = -1;
    x->is_hub_port_device = x->is_local = x->is_remote = x->verbose = 0;
    if (description->variant & HUB_PORT_CAPABLE)
        x->flags.store(FLAG_HUB_PORT_CAPABLE);
    if (description->variant & AUTO_FLUSH)
        x->flags.fetch_or(FLAG_AUTO_FLUSH);
    if (parse_creation_args(x, argc, argv) != 0)
        return nullptr;
    if (has_error_outlet())
        x->error_outlet = outlet_new(x, nullptr);
    x->main_outlet = outlet_new(x, nullptr);
    for (size_t i = 0; i < queue_shape.capacity; ++i)
        queued_event_at(x, i)->sequence.store(i, std::memory_order_relaxed);
    x->clock = clock_new(x, as_method(&send_queued_events));
    if (description->create(&x->handle) != 0) {
        free_clock(x);
        return nullptr;
    }
    if (int32_t code = apply_addressing(x)) {
        post_error(code, "failed to process arguments");
        return abandon(x);
    }
    if (has_error_outlet())
        Kelvane_setOnErrorHandler(x->handle, &on_error, x);
    Kelvane_setOnAttachHandler(x->handle, &on_attach, x);
    Kelvane_setOnDetachHandler(x->handle, &on_detach, x);
    if (int32_t code = Kelvane_open(x->handle)) {
        post_error(code, "open failed");
        return abandon(x);
    }
    for (size_t i = 0; i < event_count; ++i)
        event_rows[i].register_handler(x->handle, x);
    return x;
}

// No handler runs once the channel is deleted; then the clock goes, and whatever is still
// queued with it.
void channel_free(void *self)
{
    ChannelObject *x = as_channel(self);
    delete_channel(x);
    free_clock(x);
}

int register_channel_class(const ChannelClass &cls, const MessageRow *messages, size_t message_count,
                           const EventRow *events, size_t events_count)
{
    description = &cls;
    // Plain static arrays, not containers: that alone would link the C++ runtime's exception
    // and allocation support into every Windows external.
    size_t recorded = events_count < MAX_EVENT_ROWS ? events_count : MAX_EVENT_ROWS;
    for (size_t i = 0; i < recorded; ++i)
        event_records[i] = {events[i].selector(), events[i].atom_types, events[i].description, events[i].reported_by};
    size_t families = 0;
    while (families < sizeof cls.families / sizeof cls.families[0] && cls.families[families])
        ++families;
    // The template refuses more messages than the record holds; through this call they are
    // registered all the same.
    constexpr size_t room = MAX_MESSAGE_ROWS - COMMON_MESSAGES - 2;
    const size_t described = message_count < room ? message_count : room;
    size_t creation_count = 0;
    for (const CreationKey &k : creation_keys)
        if (takes(k, cls.variant & HUB_PORT_CAPABLE))
            creation_records[creation_count++] = k.told;
    describe_external({cls.digest, cls.description, cls.families, families, event_records, recorded, nullptr, 0,
                       message_records, COMMON_MESSAGES + 2 + described, inlet_texts, 1, outlet_texts,
                       has_error_outlet() ? size_t{2} : size_t{1}, cls.variant, creation_records, creation_count});
    list_messages(inlet_text, sizeof inlet_text, "Messages to the device: start, stop, ", messages, message_count,
                  " and the messages every channel object takes");
    main_outlet_text[0] = '\0';
    append_text(main_outlet_text, sizeof main_outlet_text, "Replies to getters, attach and detach");
    for (size_t i = 0; i < recorded; ++i) {
        const char *lead = recorded == 1 ? ", and while started the data event " : ", and while started the data events ";
        append_text(main_outlet_text, sizeof main_outlet_text, i == 0 ? lead : ", ");
        append_text(main_outlet_text, sizeof main_outlet_text, event_records[i].selector);
    }
    event_rows = events;
    event_count = events_count;
    queue_shape = shape_for(events, events_count);
    channel_class = class_new(cls.name, as_method(&channel_new), as_method(&channel_free),
                              record_size(), nullptr, A_GIMME, 0);
    register_common_methods();
    add_messages(channel_class, start_stop_rows, 2, message_records + COMMON_MESSAGES);
    add_messages(channel_class, messages, described, message_records + COMMON_MESSAGES + 2);
    for (size_t i = described; i < message_count; ++i)
        add_method(channel_class, messages[i]);
    add_assist(channel_class);
    class_register(gensym("box"), channel_class);
    return 0;
}

void register_common_methods() { add_messages(channel_class, common_rows, COMMON_MESSAGES, message_records); }

}  // namespace kelvane
