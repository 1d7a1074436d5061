// The Max package's documents, made from what each external really registers: reference pages,
// help patches, their check and their pictures.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kelvane_docs {

struct Message {
    std::string name;
    std::vector<int> types;  // host type codes: 1 long, 2 float, 3 symbol, 8 anything
};

// A loaded external as the host sees it.
struct ClassInfo {
    std::string name;
    std::string digest;
    std::string description;
    std::vector<Message> common;   // registered before "start": shared by every channel external
    std::vector<Message> own;      // "start", "stop", then the class's own messages
    std::vector<std::string> events;  // selectors of the data events
    bool channel = false;          // has "start": opens a device channel
    int outlets = 0;
    std::vector<Message> all() const;
};

// Loads `dir/Name<suffix>` into the host and reads its registration.
ClassInfo load_class(const std::string &externals_dir, const std::string &name);

// Box text a help patch creates the object with.
std::string typical_box_text(const ClassInfo &c);

// Plays a host script against the simulated devices; returns its transcript lines. `played`
// says whether every line could be played.
std::vector<std::string> play(const std::string &script, const std::string &name, const std::string &externals_dir,
                              bool *played = nullptr);

// What a freshly attached simulated device answers.
struct Probe {
    // Each getter without arguments, by message name ("getDataInterval" -> "250"), as typed in a
    // message box.
    std::map<std::string, std::string> values;
    // Setters the open channel refuses even with the value it reports (the addressing of the
    // next open: "setChannel", "setHubPort", ...).
    std::vector<std::string> refused_while_open;
};
Probe probe(const ClassInfo &c, const std::string &externals_dir);

// The text of a message box for `m`, or false when it gets none: setters take what the probe
// read, actions on numbers small values, and messages that take names or lists the examples
// written for them.
bool example(const ClassInfo &c, const Message &m, const Probe &probed, std::string &text);

// The message boxes of `messages`, in the order a user should click them.
std::vector<std::string> examples_in_order(const ClassInfo &c, const std::vector<Message> &messages,
                                           const Probe &probed);

// Related externals (the same family, and the network object), for "see also".
std::vector<std::string> related(const std::string &name, const std::vector<std::string> &all);
// The family an external belongs to ("Motors", "Motion", ...), a tag of its reference page.
std::string family_of(const std::string &name);

// "getDataInterval" -> kind and subject for the texts.
std::string message_text(const ClassInfo &c, const Message &m);

void write_refpage(const ClassInfo &c, const std::vector<std::string> &see_also, const std::string &path);
void write_help(const ClassInfo &c, const Probe &probed, const std::string &path);

// Returns the problems found (empty when the help patch, or an example patch, and the reference
// page are sound).
// `replies` receives what each clicked getter was answered with ("getDataInterval" -> "dataInterval").
std::vector<std::string> check_help(const std::string &help_path, const std::string &externals_dir,
                                    std::map<std::string, std::string> &replies);
// Each reply must be the selector the reference page says the getter sends.
std::vector<std::string> check_replies(const std::string &refpage_path, const std::map<std::string, std::string> &replies);
std::vector<std::string> check_refpage(const std::string &refpage_path, const ClassInfo &c);

// Draws a help patch; returns false after printing why.
bool render_help(const std::string &help_path, const std::string &png_path);

// Layout shared by the writer, the check and the renderer.
constexpr int GLYPH_ADVANCE = 7;
constexpr int BOX_HEIGHT = 22;
inline int text_width(const std::string &text) { return static_cast<int>(text.size()) * GLYPH_ADVANCE + 14; }

}  // namespace kelvane_docs
