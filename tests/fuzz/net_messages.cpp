// Any message with any atoms to the network object: names and addresses are shown as data,
// and a password reaches the library and never the console.
#include "fuzz_host.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> secrets;  // the passwords of this input, none of which may show

void check_line(const char *line, void *)
{
    fuzz::last_line() = line;
    for (const std::string &secret : secrets)
        if (std::strstr(line, secret.c_str()))
            std::abort();
}

// The message names the class registers and the positions (from 0) of the arguments its
// external declares secret, as the host read them when it loaded the class.
struct NetClass {
    std::vector<std::string> messages;
    std::vector<std::pair<std::string, size_t>> secrets;
};

NetClass read_class()
{
    NetClass net;
    int count = 0;
    const maxhost_message *messages = maxhost_class_messages("KelvaneNet", &count);
    for (int i = 0; i < count; ++i)
        net.messages.push_back(messages[i].name);
    const kelvane_external_record *record = maxhost_class_record("KelvaneNet");
    for (size_t i = 0; record && i < record->secret_count; ++i)
        net.secrets.emplace_back(record->secrets[i].message, static_cast<size_t>(record->secrets[i].position - 1));
    if (net.messages.empty() || net.secrets.empty())
        std::abort();  // nothing to check against
    return net;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static maxhost_object *net = [] {
        fuzz::start_host();
        maxhost_set_sink(&check_line, nullptr);
        return maxhost_create("net", "KelvaneNet");  // holds no state of its own
    }();
    static const NetClass net_class = read_class();
    FuzzedDataProvider input(data, size);
    std::vector<t_atom> atoms;
    const int count = input.ConsumeIntegralInRange(0, 6);
    std::string message = input.ConsumeBool()
                              ? net_class.messages[input.ConsumeIntegralInRange<size_t>(0, net_class.messages.size() - 1)]
                              : input.ConsumeRandomLengthString(24);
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
    // Each secret argument the message is given gets a mark that no other word and no fixed
    // text holds, so any console line that shows it has leaked the password.
    secrets.clear();
    for (const auto &[secret_message, position] : net_class.secrets)
        if (message == secret_message && position < atoms.size() && atoms[position].a_type == A_SYM) {
            secrets.push_back(std::string("pw\x01") + std::to_string(position) + atoms[position].a_w.w_sym->s_name);
            atom_setsym(&atoms[position], gensym(secrets.back().c_str()));
        }
    maxhost_send_atoms(net, message.c_str(), static_cast<long>(atoms.size()), atoms.data());
    secrets.clear();
    kvsim_reset();
    return 0;
}
