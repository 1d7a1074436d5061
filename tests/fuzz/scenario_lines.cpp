// Any script lines through the command-line host. Lines that sleep, start the library's
// threads, load a file by path or write one are left out: they are not input a patch can send.
#include "fuzz_host.h"
#include "script.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

bool left_out(const std::string &line)
{
    std::istringstream in(line);
    std::string command;
    in >> command;
    return command == "wait" || command == "waitfor" || command == "mode" || command == "load" || command == "screenshot";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const kelvane_host::Options options{KELVANE_EXTERNALS_DIR, false};
    static bool installed = (kelvane_host::install(options), true);
    (void)installed;
    std::istringstream all(std::string(reinterpret_cast<const char *>(data), size));
    std::string script;
    for (std::string line; std::getline(all, line);)
        if (!left_out(line))
            script += line + "\n";
    std::istringstream in(script);
    kelvane_host::Output output(false);
    kelvane_host::run_script(in, "fuzz", options, output, true);
    return 0;
}
