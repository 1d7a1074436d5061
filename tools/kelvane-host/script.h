// Scenario scripts: one command per line, played against the headless host and the
// simulated device library; every console post and outlet message goes to the transcript.
#pragma once

#include <condition_variable>
#include <istream>
#include <mutex>
#include <string>
#include <vector>

namespace kelvane_host {

struct Options {
    std::string externals_dir;
    bool trace = false;
};

// Collects the transcript; `print` also writes each line to standard output as it comes.
class Output {
public:
    explicit Output(bool print) : print_(print) {}
    void add(const std::string &line);
    std::vector<std::string> lines() const;
    // Waits until a line from `from` on past `cursor` satisfies `match`; moves the cursor past it.
    bool wait_for(const std::string &prefix, const std::string &selector, int timeout_ms);

private:
    bool print_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> lines_;
    size_t cursor_ = 0;
};

struct PrintingOutput : Output {
    PrintingOutput() : Output(true) {}
};

// Routes the host's transcript and the device trace to the current output.
void install(const Options &options);

// Runs one script. Returns 0, or 2 after writing "SCRIPT:LINE: reason" to standard error.
// A script stops at its first bad line; typed commands (`keep_going`) go on after one.
int run_script(std::istream &script, const std::string &name, const Options &options, Output &output,
               bool keep_going = false);

// Runs each scenario and compares its transcript with the expected one beside it; prints a
// difference for each mismatch and a closing count. Returns 0 when all passed.
int check_scenarios(const std::vector<std::string> &scenarios, const Options &options);

// A readable line difference of two transcripts ("-" expected only, "+" actual only).
std::string difference(const std::vector<std::string> &expected, const std::vector<std::string> &actual);

}  // namespace kelvane_host
