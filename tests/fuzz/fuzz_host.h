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

// One attached display for a whole run. Making and freeing one per input costs most of an
// iteration; the messages fuzzed with it change pixels and user glyphs only, which no later
// check or refusal depends on, so inputs stay independent.
inline maxhost_object *attached_lcd()
{
    static maxhost_object *lcd = [] {
        start_host();
        maxhost_object *made = maxhost_create("lcd", "KelvaneLCD");
        char why[128];
        kvsim_attach(kvsim_next_channel_id() - 1, why, sizeof why);
        return made;
    }();
    return lcd;
}

}  // namespace fuzz
