// Any message with any atoms to the network object: names and addresses are shown as data,
// and a password reaches the library and never the console.
#include "fuzz_host.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char *const messages[] = {"setServerPassword", "addServer",     "disableServer",
                                "removeServer",      "enableServerDiscovery", "disableServerDiscovery"};

std::string secret;  // a password of this input that must not show

void check_line(const char *line, void *)
{
    fuzz::last_line() = line;
    if (!secret.empty() && std::strstr(line, secret.c_str()))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static maxhost_object *net = [] {
        fuzz::start_host();
        maxhost_set_sink(&check_line, nullptr);
        return maxhost_create("net", "KelvaneNet");  // holds no state of its own
    }();
    FuzzedDataProvider input(data, size);
    std::vector<t_atom> atoms;
    const int count = input.ConsumeIntegralInRange(0, 6);
    std::string message = input.ConsumeBool() ? input.PickValueInArray(messages) : input.ConsumeRandomLengthString(24);
    for (int i = 0; i < count; ++i) {
        t_atom a{};
        switch (input.ConsumeIntegralInRange(0, 5)) {
        case 0: atom_setlong(&a, input.ConsumeIntegral<t_atom_long>()); break;
        case 1: atom_setfloat(&a, input.ConsumeFloatingPoint<double>()); break;
        default: {
            std::string text = input.ConsumeRandomLengthString(80);
            std::erase(text, '\x01');
            atom_setsym(&a, gensym(text.c_str()));
        }
        }
        atoms.push_back(a);
    }
    // The password slot of setServerPassword and addServer gets a mark that no other word
    // and no fixed text holds, so any console line that shows it has leaked the password.
    secret.clear();
    const size_t password = message == "setServerPassword" ? 1 : message == "addServer" ? 3 : 99;
    if (password < atoms.size() && atoms[password].a_type == A_SYM) {
        secret = std::string("pw\x01") + atoms[password].a_w.w_sym->s_name;
        atom_setsym(&atoms[password], gensym(secret.c_str()));
    }
    maxhost_send_atoms(net, message.c_str(), static_cast<long>(atoms.size()), atoms.data());
    secret.clear();
    kvsim_reset();
    return 0;
}
