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

bool has_error_outlet() { return description->variant & ERROR_OUTLET; }

// The record of the one-outlet variant ends before `error_outlet`.
long record_size() { return static_cast<long>(has_error_outlet() ? sizeof(ChannelObject) : offsetof(ChannelObject, error_outlet)); }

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

void on_attach(KelvaneHandle, void *context)
{
    static std::atomic<t_symbol *> selector{nullptr};
    outlet_anything(main_outlet_of(static_cast<ChannelObject *>(context)), cached_selector(selector, "attach", false), 0,
                    nullptr);
}

void on_detach(KelvaneHandle, void *context)
{
    static std::atomic<t_symbol *> selector{nullptr};
    outlet_anything(main_outlet_of(static_cast<ChannelObject *>(context)), cached_selector(selector, "detach", false), 0,
                    nullptr);
}

void on_error(KelvaneHandle, void *context, int32_t code, const char *text)
{
    static std::atomic<t_symbol *> selector{nullptr};
    t_atom atoms[2];
    atom_setlong(&atoms[0], code);
    atom_setsym(&atoms[1], gensym(text ? text : ""));
    outlet_anything(static_cast<ChannelObject *>(context)->error_outlet, cached_selector(selector, "errorevent", false), 2,
                    atoms);
}

void channel_start(void *self) { as_channel(self)->flags.fetch_or(FLAG_STARTED); }
void channel_stop(void *self) { as_channel(self)->flags.fetch_and(~uint32_t{FLAG_STARTED}); }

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

void set_auto_flush(void *self, t_atom_long on)
{
    if (on)
        as_channel(self)->flags.fetch_or(FLAG_AUTO_FLUSH);
    else
        as_channel(self)->flags.fetch_and(~uint32_t{FLAG_AUTO_FLUSH});
}

int32_t parse_creation_args(ChannelObject *x, long argc, const t_atom *argv)
{
    for (long i = 0; i < argc; ++i) {
        const char *text = atom_getsym(&argv[i])->s_name;
        int32_t value = 0;
        if (match_pattern(text, "serialnumber", value))
            x->serial_number = value;
        else if (match_pattern(text, "hubport", value))
            x->hub_port = value;
        else if (match_pattern(text, "channel", value))
            x->channel = value;
        else if ((x->flags.load() & FLAG_HUB_PORT_CAPABLE) && match_pattern(text, "ishubport", value))
            x->is_hub_port_device = value;
        else if (match_pattern(text, "remote", value))
            x->is_remote = value;
        else if (match_pattern(text, "local", value))
            x->is_local = value;
        else if (match_pattern(text, "verbose", value))
            x->verbose = value;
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
    if (description->create(&x->handle) != 0)
        return nullptr;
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

void channel_free(void *x) { delete_channel(as_channel(x)); }

void add_method(t_class *c, const MessageRow &row)
{
    const short *t = row.types;
    size_t n = 0;
    while (n < 6 && t[n] != A_NOTHING)
        ++n;
    switch (n) {
    case 0: class_addmethod(c, row.function, row.name, 0); break;
    case 1: class_addmethod(c, row.function, row.name, t[0], 0); break;
    case 2: class_addmethod(c, row.function, row.name, t[0], t[1], 0); break;
    case 3: class_addmethod(c, row.function, row.name, t[0], t[1], t[2], 0); break;
    case 4: class_addmethod(c, row.function, row.name, t[0], t[1], t[2], t[3], 0); break;
    case 5: class_addmethod(c, row.function, row.name, t[0], t[1], t[2], t[3], t[4], 0); break;
    default: class_addmethod(c, row.function, row.name, t[0], t[1], t[2], t[3], t[4], t[5], 0); break;
    }
}

int register_channel_class(const ChannelClass &cls, const MessageRow *messages, size_t message_count,
                           const EventRow *events, size_t events_count)
{
    description = &cls;
    // A plain static array, not a container: that alone would link the C++ runtime's exception
    // and allocation support into every Windows external.
    static kelvane_event_record event_records[MAX_EVENT_ROWS];
    size_t recorded = events_count < MAX_EVENT_ROWS ? events_count : MAX_EVENT_ROWS;
    for (size_t i = 0; i < recorded; ++i)
        event_records[i] = {events[i].selector(), events[i].atom_types};
    size_t families = 0;
    while (families < sizeof cls.families / sizeof cls.families[0] && cls.families[families])
        ++families;
    describe_external({cls.digest, cls.description, cls.families, families, event_records, recorded, nullptr, 0});
    event_rows = events;
    event_count = events_count;
    channel_class = class_new(cls.name, as_method(&channel_new), as_method(&channel_free),
                              record_size(), nullptr, A_GIMME, 0);
    register_common_methods();
    class_addmethod(channel_class, as_method(&channel_start), "start", 0);
    class_addmethod(channel_class, as_method(&channel_stop), "stop", 0);
    for (size_t i = 0; i < message_count; ++i)
        add_method(channel_class, messages[i]);
    class_register(gensym("box"), channel_class);
    return 0;
}

void register_common_methods()
{
    const MessageRow rows[] = {
        GETTER(Kelvane, LibraryVersion),
        GETTER(Kelvane, Attached),
        GETTER(Kelvane, IsChannel),
        PROPERTY(Kelvane, IsLocal),
        PROPERTY(Kelvane, IsRemote),
        PROPERTY(Kelvane, ServerName),
        GETTER(Kelvane, ServerPeerName),
        GETTER(Kelvane, ServerHostname),
        GETTER(Kelvane, ServerUniqueName),
        PROPERTY(Kelvane, Channel),
        ENUM_GETTER(Kelvane, ChannelClass, "ChannelClass"),
        GETTER(Kelvane, ChannelClassName),
        GETTER(Kelvane, ChannelName),
        ENUM_GETTER(Kelvane, ChannelSubclass, "ChannelSubclass"),
        ENUM_GETTER(Kelvane, DeviceClass, "DeviceClass"),
        GETTER(Kelvane, DeviceClassName),
        ENUM_GETTER(Kelvane, DeviceID, "DeviceID"),
        PROPERTY(Kelvane, DeviceLabel),
        GETTER(Kelvane, DeviceName),
        PROPERTY(Kelvane, DeviceSerialNumber),
        GETTER(Kelvane, DeviceSKU),
        GETTER(Kelvane, DeviceVersion),
        PROPERTY(Kelvane, IsHubPortDevice),
        PROPERTY(Kelvane, HubPort),
        GETTER(Kelvane, HubPortCount),
    };
    static_assert(sizeof rows / sizeof rows[0] == 33);
    for (const MessageRow &row : rows)
        add_method(channel_class, row);
}

}  // namespace kelvane
