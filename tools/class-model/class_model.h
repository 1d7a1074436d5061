// The model of an external's class that both documentation writers (the Max package's help
// patches and reference pages, the Pure Data help and test patches) work from. It is built
// from what the host collected while it loaded the external: the messages it registered with
// their argument types, and the record it exports (families, what each message does and its
// named arguments, data events with their atom types and descriptions, secret arguments, the
// texts of its inlets and outlets, each message's kind, the class's variant bits and creation
// arguments). The names an enumeration argument accepts are asked of the
// device library. Examples for the messages come from one catalogue and one probe of the
// simulated device.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvane_model {

struct Argument {
    std::string name;  // "interval"
    short type = 0;    // A_LONG, A_FLOAT or A_SYM; A_GIMME: any number of atoms, to the end
    // For a symbol that names a value of one of the device library's enumerations: its type
    // ("FanMode") and the names it has, which is what the message accepts. Else empty.
    std::string enum_type;
    std::vector<std::string> enum_names;
};

struct Message {
    std::string name;
    std::vector<short> types;  // host type codes as registered: A_LONG, A_FLOAT, A_SYM, or a single A_GIMME
    std::vector<int> secret;   // positions (from 1) of arguments a host never shows
    // What the message does, in a sentence or two, as the external describes it: "Sets the time
    // between data events, in milliseconds." Nothing about replies or failures: the writers add
    // what their host shows of those.
    std::string description;
    // What the user types, in order, as the external names them: one per type code, or, for a
    // message registered with A_GIMME, what its list must hold.
    std::vector<Argument> arguments;
    int kind = 0;  // KELVANE_MESSAGE_..., as the external's record says
    std::string reads_back{};   // of a setter: the getter that reads its value back, as the record names it; else empty
    bool network_only = false;  // a getter a local channel refuses: only a channel through a network server answers it
    // Of a limit: the getter of the value it bounds, as the record names it (else empty), and
    // whether it is the lowest or the highest value the device allows.
    std::string bounds{};
    bool lowest = false;
    bool highest = false;
    bool on_off = false;  // a setter of a value that is on (1) or off (0), as the record says
    bool is_getter() const;  // reports a value, without arguments (a limit too)
    bool is_limit() const;   // reports the lowest or highest value the device allows
    bool is_setter() const;  // sets a value, waiting for the device or not
    bool is_async() const;   // sets a value and returns at once
    bool is_action() const;  // has the device or the object do something (drawing too)
    bool answers() const;    // sends a reply out of the left outlet: every getter, with an argument or not
};

struct Event {
    std::string selector;      // as it leaves the outlet
    std::vector<short> atoms;  // the type of each atom it sends, as the external declares it
    std::string description;   // when it is sent and what its atoms hold
    std::string reported_by;   // the getter that reports the value it carries, as the record names it; else empty
};

// A creation argument of a channel object: one word of its box, key=value.
struct CreationArgument {
    std::string key;   // "serialnumber"
    short type = 0;    // A_LONG: every value is a decimal integer
    std::string form;  // the word as a user reads it: "serialnumber=N", "remote=1"
    std::string text;  // what it does, after the form: "opens only the device with this serial number (...)."
                       // No semicolon: a Pure Data comment breaks its line there.
};

struct ClassModel {
    std::string name;
    std::string digest;
    std::string description;
    std::vector<std::string> families;  // its own first, then any other it is related to
    std::vector<Message> common;        // registered before "start": shared by every channel external
    std::vector<Message> own;           // "start", "stop", then the class's own; all of one without a channel
    std::vector<Event> events;
    bool channel = false;  // has "start": opens a device channel
    unsigned variant = 0;   // KELVANE_VARIANT_... bits
    bool hub_port = false;  // takes ishubport=1: a hub port can be one of its channels
    int outlets = 0;
    std::vector<CreationArgument> creation_arguments;  // in the order the documents list them
    // What the object's "assist" answers for each inlet and outlet, from the left: the texts a
    // host shows on hovering over them.
    std::vector<std::string> inlet_texts;
    std::vector<std::string> outlet_texts;

    std::vector<Message> all() const;
    std::string family() const;  // the tag of its reference page; empty when it declares none
    bool has_secrets() const;
};


// Loads `dir/<name><suffix>` into the host, unless it is loaded already, and builds its model.
// Throws when the file cannot be loaded or exports no record.
ClassModel load_class(const std::string &externals_dir, const std::string &name);

// The names of an enumeration of the device library, in the order of their values, as the
// library's enumeration calls give them; empty for a type it does not know.
std::vector<std::string> enumeration_names(const std::string &type);

// The box text a help or test patch creates the object with, in either host.
std::string box_text(const ClassModel &c);

// The creation arguments `c` takes, in the order the documents list them: none without a
// channel, ishubport= only where a hub port can be one of its channels.
std::vector<CreationArgument> creation_arguments(const ClassModel &c);

// When what the device reports leaves a channel object, sent on `scheduler` ("the host's
// scheduler"), as one sentence: "Attach, detach, errorevent and the data events leave the
// object on ...". No errorevent without the error outlet, no data events where there are none.
std::string when_reports_leave(const ClassModel &c, const std::string &scheduler);

// The selector a getter's answer is sent with, by the core's own rule ("getDataInterval" ->
// "dataInterval").
std::string reply_selector(const std::string &getter);

// Related externals, in the order of `all` (the build's list), for "see also": a channel
// external's fellow members of each of its families, then every external without a channel;
// an external without a channel, the first channel external of each family.
std::vector<std::string> related(const ClassModel &c, const std::vector<ClassModel> &all);

// Plays a host script against the simulated devices; returns its transcript lines. `played`
// says whether every line could be played.
std::vector<std::string> play(const std::string &script, const std::string &name, const std::string &externals_dir,
                              bool *played = nullptr);

// What a freshly attached simulated device answers.
struct Probe {
    // Each getter without arguments that answers one value a message box of either host can
    // hold, by message name ("getDataInterval" -> "250").
    std::map<std::string, std::string> values;
    // Setters the open channel refuses even with the value it reports (the addressing of the
    // next open: "setChannel", "setHubPort", ...).
    std::vector<std::string> refused_while_open;
    // Getters a freshly attached local device refuses, with the failure as the console prints
    // it ("getServerName" -> "(0x14) Not supported"): a network-only getter, or one whose device
    // has nothing to report yet.
    std::map<std::string, std::string> refused_getters;
    // The selector each getter without arguments was answered with ("getDataInterval" -> "dataInterval").
    std::map<std::string, std::string> replies;
    // Of an object without a channel: the lines each example posted on the console, clicked in
    // the order of the help, by message name ("addServer" -> {"adding server studio"}).
    std::map<std::string, std::vector<std::string>> posts;
};

// The lowest and highest values a device reported for what `setter` sets: the answers, in the
// probe, of the limits the record ties to the setter's getter. None unless both answered.
struct ProbedRange {
    double lowest, highest;
};
std::optional<ProbedRange> probed_range(const ClassModel &c, const Probe &probed, const Message &setter);
Probe probe(const ClassModel &c, const std::string &externals_dir);

// The text of a message box for `m`, or false when it gets none: messages written in the
// catalogue take its example, setters what the probe read, actions on numbers small values.
bool example(const ClassModel &c, const Message &m, const Probe &probed, std::string &text);

// The message boxes of `messages`, in the order a user should click them: an example that
// needs another comes after it.
std::vector<std::string> examples_in_order(const ClassModel &c, const std::vector<Message> &messages,
                                           const Probe &probed);

// The written examples of the catalogue, for the check that each names a message its external
// registers.
struct WrittenExample {
    const char *external;  // nullptr: every channel external
    const char *text;      // the whole message box; the first word is the message
};
const std::vector<WrittenExample> &written_examples();

}  // namespace kelvane_model
