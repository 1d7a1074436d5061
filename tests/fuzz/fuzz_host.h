// What every fuzz target shares: the host with the externals of this build, the simulated
// library in its deterministic mode, and a console that keeps only its last line.
#pragma once

#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <string>

namespace fuzz {

inline std::string &last_line()
{
    static std::string line;
    return line;
}

inline void keep_last(const char *line, void *) { last_line() = line; }

inline void start_host()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    maxhost_set_externals_dir(KELVANE_EXTERNALS_DIR);
    maxhost_set_sink(&keep_last, nullptr);
    kvsim_set_live(0);
}

}  // namespace fuzz
