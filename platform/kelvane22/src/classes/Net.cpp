// Simulated network server list: servers added by name, disabled, given passwords and removed;
// discovery of device servers finds the one device server on the simulated network. Passwords
// are kept for the connections and never shown, in traces least of all.
#include "../sim.h"
#include "kelvane22/Net.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace kvsim;

namespace simulated_Net {

namespace {

// Keeps one process-wide list of servers and the set of server types being discovered, both
// guarded by the state lock. Calls on an existing server go through on_server and discovery calls
// through on_discovery, which take the lock, let a forced failure win, check the arguments and
// then run a small lambda; adding a server follows the same order by itself. Switching on device
// discovery copies a fixed entry into the same list, marked as discovered so that switching it off
// can take it out again.
struct Server {
    std::string name, address;
    int32_t port;
    std::string password;
    bool enabled = true;
    bool discovered = false;
};

struct Network {
    std::vector<Server> servers;  // in the order they were added
    // Holding a type here means its discovery is on; being a set, it shows a repeated enable as a
    // failed insert.
    std::set<int32_t> discovering;
};

// Guarded by the state lock, as channels are.
Network &network()
{
    // Created on first use and never deleted, so it stays valid while other static objects are
    // being destroyed at exit.
    static Network *instance = new Network;
    return *instance;
}

// Assigning an empty Network drops servers, passwords and discovery together; the lambda takes no
// lock itself.
const ResetRegistration forget_network{[] { network() = Network{}; }};

// What discovery finds on the simulated network, by server type.
const Server device_server{"kvserver", "192.168.1.20", 5661, "", true, true};

// Tells only null from non-null: an empty password also shows as ***.
std::string show_password(const char *password) { return password ? "***" : "null"; }

bool known_type(int32_t type) { return type == KELVANE_SERVER_TYPE_WEB || type == KELVANE_SERVER_TYPE_DEVICE; }

// Call with the state lock held and a non-null name. The match is exact and case-sensitive, and
// end() means no such server; the iterator is good only until the list next changes.
std::vector<Server>::iterator find_server(const char *name)
{
    auto &servers = network().servers;
    return std::find_if(servers.begin(), servers.end(), [&](const Server &s) { return s.name == name; });
}

// Runs `change` on the named server under the state lock, after the checks every call makes.
template <class Change>
int32_t on_server(const char *call, const std::string &args, const char *name, Change change)
{
    std::lock_guard<std::mutex> lock(state());
    // Checked before the arguments, so a forced failure is returned even for a null or unknown
    // name.
    if (auto forced = forced_failure(call))
        return finish(call, args, *forced);
    if (!name || !*name)
        return finish(call, args, KELVANE_EINVAL);
    auto server = find_server(name);
    if (server == network().servers.end())
        return finish(call, args, KELVANE_ENOENT);
    // The change gets a valid iterator, and the code it returns becomes the result of the call.
    return finish(call, args, change(server));
}

// Works like on_server, but the change returns nothing, so a known type gives 0 even when nothing
// had to change.
template <class Change>
int32_t on_discovery(const char *call, int32_t type, Change change)
{
    std::lock_guard<std::mutex> lock(state());
    std::string args = show(type);
    if (auto forced = forced_failure(call))
        return finish(call, args, *forced);
    if (!known_type(type))
        return finish(call, args, KELVANE_EINVAL);
    change(network());
    return finish(call, args, 0);
}

}  // namespace

KV_EXPORT int32_t KelvaneNet_addServer(const char *server_name, const char *address, int32_t port, const char *password,
                                       int32_t flags)
{
    const char *call = "KelvaneNet_addServer";
    std::lock_guard<std::mutex> lock(state());
    std::string args = show_args(server_name, address, port) + ", " + show_password(password) + ", " + show(flags);
    if (auto forced = forced_failure(call))
        return finish(call, args, *forced);
    // An empty password is accepted and means none, while a null one is refused.
    if (!server_name || !*server_name || !address || !*address || !password || flags != 0)
        return finish(call, args, KELVANE_EINVAL);
    if (port < 1 || port > 65535)
        return finish(call, args, KELVANE_EOUTOFRANGE);
    // Keeps names unique, so find_server has at most one match. A discovered server counts too:
    // adding its name while it is listed gives KELVANE_EEXIST.
    if (find_server(server_name) != network().servers.end())
        return finish(call, args, KELVANE_EEXIST);
    network().servers.push_back({server_name, address, port, password});
    return finish(call, args, 0);
}

KV_EXPORT int32_t KelvaneNet_removeServer(const char *server_name)
{
    // A discovered server can be removed as well. Its type stays in the discovering set, so it
    // comes back only after discovery is disabled and enabled again.
    return on_server("KelvaneNet_removeServer", show(server_name), server_name, [](auto server) {
        network().servers.erase(server);
        return 0;
    });
}

KV_EXPORT int32_t KelvaneNet_disableServer(const char *server_name, int32_t flags)
{
    return on_server("KelvaneNet_disableServer", show_args(server_name, flags), server_name, [flags](auto server) {
        // Checked after the lookup, so an unknown name with bad flags gives KELVANE_ENOENT.
        if (flags != 0)
            return KELVANE_EINVAL;
        server->enabled = false;
        return 0;
    });
}

KV_EXPORT int32_t KelvaneNet_setServerPassword(const char *server_name, const char *password)
{
    std::string args = show(server_name) + ", " + show_password(password);
    return on_server("KelvaneNet_setServerPassword", args, server_name, [password](auto server) {
        // An empty string passes and clears the password.
        if (!password)
            return KELVANE_EINVAL;
        server->password = password;
        return 0;
    });
}

KV_EXPORT int32_t KelvaneNet_enableServerDiscovery(int32_t server_type)
{
    return on_discovery("KelvaneNet_enableServerDiscovery", server_type, [server_type](Network &net) {
        // Stops when the type was already on, and for web servers, whose discovery is recorded but
        // finds nothing.
        if (!net.discovering.insert(server_type).second || server_type != KELVANE_SERVER_TYPE_DEVICE)
            return;
        // A server added by hand under the same name is left as it is, not overwritten or
        // duplicated.
        if (std::none_of(net.servers.begin(), net.servers.end(), [](const Server &s) { return s.name == device_server.name; }))
            net.servers.push_back(device_server);
    });
}

KV_EXPORT int32_t KelvaneNet_disableServerDiscovery(int32_t server_type)
{
    return on_discovery("KelvaneNet_disableServerDiscovery", server_type, [server_type](Network &net) {
        net.discovering.erase(server_type);
        // Goes by the discovered mark, not the name, so a server added by hand under that name
        // survives.
        if (server_type == KELVANE_SERVER_TYPE_DEVICE)
            std::erase_if(net.servers, [](const Server &s) { return s.discovered; });
    });
}

KV_EXPORT void kvsim_list_servers(kvsim_trace_sink sink, void *context)
{
    // Lines are collected under the lock and delivered after it is released, so a sink that calls
    // back into these functions does not deadlock.
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(state());
        for (const Server &s : network().servers)
            lines.push_back("server: " + show(s.name.c_str()) + " at " + s.address + ":" + show(s.port) +
                            (s.enabled ? ", enabled" : ", disabled") + (s.password.empty() ? ", no password" : ", password ***") +
                            (s.discovered ? ", discovered" : ""));
        if (network().servers.empty())
            lines.push_back("server: none");
        std::string discovery;
        for (int32_t type : network().discovering)
            discovery += type == KELVANE_SERVER_TYPE_DEVICE ? " device servers" : " web servers";
        // With only device discovery on, this gives "discovery: device servers"; with none,
        // "discovery: off".
        lines.push_back("discovery:" + (discovery.empty() ? std::string(" off") : discovery));
    }
    if (sink)
        for (const std::string &line : lines)
            sink(line.c_str(), context);
}

}  // namespace simulated_Net
