// Tells the device library which network servers to use. Opens no channel: each message
// announces what it does, makes one network call and posts the code if the call fails.
// Passwords go to the library and nowhere else.
#include "external.h"

#include <kelvane22/Net.h>

using namespace kelvane;

namespace {

struct NetObject {
    t_object header;
    void *outlet;  // nothing is ever sent through it
};

t_class *net_class = nullptr;

void *net_new()
{
    auto *x = static_cast<NetObject *>(object_alloc(net_class));
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void set_server_password(void *, t_symbol *name, t_symbol *password)
{
    object_post(nullptr, "setting server %s password", name->s_name);
    if (int32_t code = KelvaneNet_setServerPassword(name->s_name, password->s_name))
        post_failure_code(code, "failed to set password for server %s", name->s_name);
}

void add_server(void *, t_symbol *name, t_symbol *address, t_atom_long port, t_symbol *password)
{
    object_post(nullptr, "adding server %s", name->s_name);
    if (int32_t code = KelvaneNet_addServer(name->s_name, address->s_name, static_cast<int32_t>(port), password->s_name, 0))
        post_failure_code(code, "failed to add server %s", name->s_name);
}

void disable_server(void *, t_symbol *name)
{
    object_post(nullptr, "disabling server %s", name->s_name);
    if (int32_t code = KelvaneNet_disableServer(name->s_name, 0))
        post_failure_code(code, "failed to disable server %s", name->s_name);
}

void remove_server(void *, t_symbol *name)
{
    object_post(nullptr, "removing server %s", name->s_name);
    if (int32_t code = KelvaneNet_removeServer(name->s_name))
        post_failure_code(code, "failed to remove server %s", name->s_name);
}

void enable_server_discovery(void *)
{
    object_post(nullptr, "enabling server discovery");
    if (int32_t code = KelvaneNet_enableServerDiscovery(KELVANE_SERVER_TYPE_DEVICE))
        post_failure_code(code, "failed to enable server discovery");
}

void disable_server_discovery(void *)
{
    object_post(nullptr, "disabling server discovery");
    if (int32_t code = KelvaneNet_disableServerDiscovery(KELVANE_SERVER_TYPE_DEVICE))
        post_failure_code(code, "failed to disable server discovery");
}

const char *const families[] = {"Network"};
// The passwords: a host never shows them.
const kelvane_secret_argument secrets[] = {{"addServer", 4}, {"setServerPassword", 2}};

constexpr kelvane_argument_record password_arguments[] = {{"server", A_SYM, nullptr}, {"password", A_SYM, nullptr}};
constexpr kelvane_argument_record add_arguments[] = {
    {"server", A_SYM, nullptr}, {"address", A_SYM, nullptr}, {"port", A_LONG, nullptr}, {"password", A_SYM, nullptr}};
constexpr kelvane_argument_record server_argument[] = {{"server", A_SYM, nullptr}};

const MessageRow messages[] = {
    message_row("setServerPassword", &set_server_password,
                "Sets the password the device library gives the named network server.", password_arguments),
    message_row("addServer", &add_server,
                "Adds a network server to the device library's list: its name, its address, its port and its password.",
                add_arguments),
    message_row("disableServer", &disable_server,
                "Disables the named network server: the device library no longer reaches devices through it.",
                server_argument),
    message_row("removeServer", &remove_server, "Removes the named network server from the device library's list.",
                server_argument),
    message_row("enableServerDiscovery", &enable_server_discovery,
                "Switches on the device library's discovery of device servers on the network."),
    message_row("disableServerDiscovery", &disable_server_discovery,
                "Switches off the device library's discovery of device servers on the network."),
};
constexpr size_t MESSAGE_COUNT = sizeof messages / sizeof messages[0];
kelvane_message_record message_records[MESSAGE_COUNT];

char inlet_text[256];
const char *const inlets[] = {inlet_text};
const char *const outlets[] = {"Nothing is sent out: each message announces itself on the console"};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    describe_external("Tell the device library which network servers to use",
                      "Adds, removes and disables network servers, sets their passwords and switches server discovery. Opens no channel and sends nothing out; each message announces itself on the console.",
                      families, message_records, inlets, outlets, secrets);
    list_messages(inlet_text, sizeof inlet_text, "Messages to the device library: ", messages, MESSAGE_COUNT, "");
    net_class = class_new("KelvaneNet", as_method(&net_new), nullptr, sizeof(NetObject), nullptr, 0);
    add_messages(net_class, messages, MESSAGE_COUNT, message_records);
    add_assist(net_class);
    class_register(gensym("box"), net_class);
    return 0;
}
