// Checks that every external of the build is complete in every place docs/adding-an-external.md
// names, so that an external added by following it cannot come out silently wrong:
//
//   kelvane-external-check SOURCE_DIR EXTERNALS_DIR NAME...
//
// For each NAME (the build's list): its README row with its three files and its live example,
// which exists and makes the object; its messages scenario, and a scenario line for each of its
// data events, each stored with its transcript; its record (digest, description, families of
// the table below); its message and event rows against what its simulated class offers, less
// the declared differences, actions both ways; an example for every message a help patch shows, none showing a
// secret argument; an identity of its own on the simulated device. And every folder of
// externals/ and every row of the README's table is in the list. Prints one line per problem.
#include <class_model.h>
#include <kelvane22/simulation.h>
#include <maxhost.h>
#include <script.h>

#include "handler_kinds.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kelvane_model::ClassModel;
using kelvane_model::Message;

namespace {

// The families an external may declare. A new family is added here; the overview gives it a
// tab of its own.
const char *const known_families[] = {"Motors", "Motion", "Inputs and outputs", "Environment",
                                      "Identification and display", "Network"};

// Where an external deliberately leaves out, or renames, what its simulated class offers.
// `offered` is a message ("getX", "setX", "setXAsync", "getMinX"), an action as its call is
// named ("zero" for KelvaneGyroscope_zero) or a data event ("event x", by the selector rule);
// `as` is what the external has in its place, null for nothing. An action the external has
// that its class does not offer is declared with a null `offered`.
struct Difference {
    const char *external;
    const char *offered;
    const char *as;
    const char *reason;
};
const Difference declared_differences[] = {
    {"KelvaneMagnetometer", "event magneticFieldChange", "event fieldStrengthChange",
     "sent under the name users of the field-strength sensors know"},
    {"KelvaneGyroscope", "zero", "zeroGyro", "named as the spatial sensor's zeroing of its gyroscope is"},
};

// The channel object's own actions, on every channel class: no device call stands behind them.
const char *const object_actions[] = {"start", "stop"};

std::vector<std::string> problems;

void problem(const std::string &name, const std::string &text) { problems.push_back(name + ": " + text); }

std::string read_text(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool creates(const std::string &script, const std::string &name)
{
    return std::regex_search(script, std::regex("(^|\n)[ \t]*create[ \t]+[^ \t\n]+[ \t]+" + name + "([ \t\r\n]|$)"));
}

std::string joined(const std::vector<std::string> &items)
{
    std::string text;
    for (const std::string &item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

bool has(const std::vector<std::string> &list, const std::string &item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A word as the text writes it, its quotes included.
std::string as_written(const std::string &text, const kelvane_host::MessageWord &w)
{
    return text.substr(w.start, w.end - w.start);
}

// The README's table of externals, by external: each row as written.
std::map<std::string, std::string> readme_rows(const fs::path &source)
{
    std::map<std::string, std::string> rows;
    std::istringstream readme(read_text(source / "README.md"));
    std::smatch name;
    for (std::string line; std::getline(readme, line);)
        if (std::regex_search(line, name, std::regex("^\\| `(Kelvane[A-Za-z0-9]*)` \\|")))
            rows[name[1].str()] = line;
    return rows;
}

// The name its files go by (`voltage_input`), from its live example; empty when it names none.
std::string check_readme(const fs::path &source, const std::map<std::string, std::string> &rows, const std::string &name)
{
    auto found = rows.find(name);
    if (found == rows.end())
        return problem(name, "no row in README.md's table of externals"), "";
    const std::string &row = found->second;
    for (const char *suffix : {".so", ".mxe", ".mxe64"})
        if (row.find("`" + name + suffix + "`") == std::string::npos)
            problem(name, std::string("README.md's row names no ") + name + suffix);
    std::smatch example;
    if (!std::regex_search(row, example, std::regex("`examples/([^`/]+)\\.scn`")))
        return problem(name, "README.md's row names no live example (examples/NAME.scn)"), "";
    fs::path script = source / "examples" / (example[1].str() + ".scn");
    if (!fs::exists(script))
        problem(name, "its live example examples/" + script.filename().string() + " does not exist");
    else if (!creates(read_text(script), name))
        problem(name, "its live example examples/" + script.filename().string() + " makes no " + name);
    return example[1].str();
}

// `events`: the simulated data events its rows send, each of which a scenario line must send.
void check_scenarios(const fs::path &source, const ClassModel &c, const std::string &files,
                     const std::vector<std::string> &events)
{
    std::vector<fs::path> scripts;
    if (fs::is_directory(source / "tests/scenarios"))
        for (const auto &entry : fs::directory_iterator(source / "tests/scenarios"))
            if (entry.path().extension() == ".scn" && creates(read_text(entry.path()), c.name))
                scripts.push_back(entry.path());
    std::sort(scripts.begin(), scripts.end());
    if (scripts.empty())
        problem(c.name, "no scenario in tests/scenarios makes it");
    for (const fs::path &script : scripts) {
        fs::path expected = script;
        if (!fs::exists(expected.replace_extension(".expected")))
            problem(c.name, "tests/scenarios/" + script.filename().string() + " has no " + expected.filename().string());
    }
    if (!c.channel || files.empty())
        return;
    const std::string messages = files + "_messages.scn";
    if (!fs::exists(source / "tests/scenarios" / messages))
        problem(c.name, "no scenario tests/scenarios/" + messages + " (its getters and setters)");
    std::vector<std::string> unsent;
    for (const std::string &event : events) {
        // A script names an event as the library does or by its selector.
        std::regex line("(^|\n)[ \t]*event[ \t]+[^ \t\n]+[ \t]+" + event + "([ \t\r\n]|$)", std::regex::icase);
        if (std::none_of(scripts.begin(), scripts.end(), [&](const fs::path &s) { return std::regex_search(read_text(s), line); }))
            unsent.push_back(event);
    }
    if (!unsent.empty())
        problem(c.name, "no scenario of it sends the data event " + joined(unsent) + " (an `event` line, in tests/scenarios/" +
                            files + "_events.scn)");
}

void check_record(const ClassModel &c)
{
    if (c.digest.empty() || c.description.empty())
        problem(c.name, "declares no digest or no description");
    if (c.families.empty())
        return problem(c.name, "declares no family");
    for (const std::string &family : c.families)
        if (std::find(std::begin(known_families), std::end(known_families), family) == std::end(known_families))
            problem(c.name, "declares the family \"" + family +
                                "\", which is not in the table of families (misspelt? a new one goes into the table)");
}

// What the simulated class that a channel external opens offers: each property's getter,
// setter, asynchronous setter and limits that the library exports, each of its actions, and
// each data event, named as the external's rows name them.
struct Offered {
    std::string class_name;                       // "HumiditySensor"
    std::vector<std::string> messages;            // "getHumidity", "getMinHumidity", ..., "reset"
    std::vector<std::pair<std::string, std::string>> events;  // "event humidityChange", "HumidityChange"
};

bool find_class(const std::string &channel_class_enum, int &index, std::string &name)
{
    kvsim_identity id;
    for (int i = 0; kvsim_class_identity(i, &id) == 0; ++i)
        if (id.channel_class_enum && channel_class_enum == id.channel_class_enum) {
            index = i, name = id.class_name;
            return true;
        }
    return false;
}

Offered offered_by(int index, const std::string &class_name)
{
    Offered o{class_name, {}, {}};
    const std::string calls = "Kelvane" + class_name + "_";
    const char *name = nullptr;
    for (int i = 0; kvsim_class_property(index, i, &name) == 0; ++i) {
        const std::string p = name;
        const std::pair<std::string, std::string> forms[] = {
            {"get" + p, "get" + p}, {"set" + p, "set" + p}, {"set" + p + "_async", "set" + p + "Async"},
            {"getMin" + p, "getMin" + p}, {"getMax" + p, "getMax" + p},
        };
        for (const auto &[call, message] : forms)
            if (kvsim_library_exports((calls + call).c_str()))
                o.messages.push_back(message);
    }
    for (int i = 0; kvsim_class_action(index, i, &name) == 0; ++i)
        if (kvsim_library_exports((calls + name).c_str()))
            o.messages.push_back(name);
    for (int i = 0; kvsim_class_event(index, i, &name) == 0; ++i) {
        if (!kvsim_library_exports((calls + "setOn" + name + "Handler").c_str()))
            continue;
        char selector[128];
        kelvane::selector_from_name(name, selector, sizeof selector);
        o.events.emplace_back(std::string("event ") + selector, name);
    }
    return o;
}

// Compares the rows with the class; returns the simulated events the rows send.
std::vector<std::string> check_rows(const ClassModel &c, const Offered &offered, std::set<const Difference *> &used)
{
    std::vector<std::string> items;
    for (const Message &m : c.own)
        items.push_back(m.name);
    for (const kelvane_model::Event &e : c.events)
        items.push_back("event " + e.selector);
    std::vector<std::string> offered_items = offered.messages;
    for (const auto &[item, event] : offered.events)
        offered_items.push_back(item);

    std::vector<std::string> missing, sent;
    std::vector<std::string> accounted;  // the rows that stand for an offered item
    for (const std::string &item : offered_items) {
        const Difference *declared = nullptr;
        for (const Difference &d : declared_differences)
            if (c.name == d.external && d.offered && item == d.offered)
                declared = &d;
        std::string in_place = declared ? (declared->as ? declared->as : "") : item;
        if (declared)
            used.insert(declared);
        if (!in_place.empty() && !has(items, in_place)) {
            missing.push_back(item);
            continue;
        }
        accounted.push_back(in_place);
        for (const auto &[event_item, event] : offered.events)
            if (event_item == item && !in_place.empty())
                sent.push_back(event);
    }
    std::vector<std::string> messages, events;
    for (const std::string &item : missing)
        (item.rfind("event ", 0) == 0 ? events : messages).push_back(item.rfind("event ", 0) == 0 ? item.substr(6) : item);
    const std::string where = "its simulated class " + offered.class_name;
    if (!messages.empty())
        problem(c.name, where + " offers " + joined(messages) +
                            ", which it has no row for (add the rows, or declare the difference with its reason)");
    if (!events.empty())
        problem(c.name, where + " sends the data event " + joined(events) +
                            ", which it has no event row for (add the rows, or declare the difference with its reason)");
    std::vector<std::string> unknown;
    for (const kelvane_model::Event &e : c.events)
        if (!has(accounted, "event " + e.selector))
            unknown.push_back(e.selector);
    if (!unknown.empty())
        problem(c.name, "sends " + joined(unknown) + ", which " + where + " has no data event for");
    std::vector<std::string> extra;
    for (const Message &m : c.own) {
        if (!m.is_action() || has(accounted, m.name) ||
            std::find(std::begin(object_actions), std::end(object_actions), m.name) != std::end(object_actions))
            continue;
        const Difference *declared = nullptr;
        for (const Difference &d : declared_differences)
            if (c.name == d.external && !d.offered && d.as && m.name == d.as)
                declared = &d;
        if (declared)
            used.insert(declared);
        else
            extra.push_back(m.name);
    }
    if (!extra.empty())
        problem(c.name, "has the action " + joined(extra) + ", which " + where +
                            " does not offer (take it out, or declare the difference with its reason)");
    return sent;
}

void check_examples(const ClassModel &c, const kelvane_model::Probe &probed)
{
    const auto &refused = probed.refused_while_open;
    for (const Message &m : c.all()) {
        std::string text;
        if (!kelvane_model::example(c, m, probed, text) && std::find(refused.begin(), refused.end(), m.name) == refused.end())
            problem(c.name, m.name + " gets no example in the help patches: write one in tools/class-model/catalogue.cpp");
    }
    for (const kelvane_model::WrittenExample &e : kelvane_model::written_examples()) {
        if (e.external ? c.name != e.external : !c.channel)
            continue;
        const std::string text = e.text;
        std::vector<kelvane_host::MessageWord> words = kelvane_host::message_words(text);
        if (words.empty())
            continue;
        std::vector<Message> all = c.all();
        auto found = std::find_if(all.begin(), all.end(), [&](const Message &m) { return m.name == words[0].text; });
        if (found == all.end()) {
            problem(c.name, "the catalogue's example \"" + std::string(e.text) + "\" names a message it does not register");
            continue;
        }
        for (int position : found->secret)
            if (static_cast<size_t>(position) >= words.size() ||
                as_written(text, words[static_cast<size_t>(position)]) != "\"\"")
                problem(c.name, "the catalogue's example of " + found->name + " writes argument " +
                                    std::to_string(position) + ", a secret, other than as \"\"");
    }
}

// Two externals on one simulated class, or a class that declares no names, would answer these
// alike or with "UNKNOWN".
void check_identities(const std::vector<ClassModel> &all, const std::map<std::string, kelvane_model::Probe> &probes)
{
    for (const char *getter : {"getChannelClass", "getDeviceID"}) {
        std::map<std::string, std::string> first;
        for (const ClassModel &c : all) {
            if (!c.channel)
                continue;
            const auto &values = probes.at(c.name).values;
            auto answer = values.find(getter);
            if (answer == values.end() || answer->second == "UNKNOWN") {
                problem(c.name, std::string("its simulated device answers ") + getter +
                                    " with no name: declare its identity beside its class in platform/kelvane22");
                continue;
            }
            auto [owner, added] = first.emplace(answer->second, c.name);
            if (!added)
                problem(c.name, std::string(getter) + " answers " + answer->second + ", as " + owner->second + "'s does");
        }
    }
}

void check_lists(const fs::path &source, const std::map<std::string, std::string> &rows,
                 const std::vector<std::string> &names)
{
    std::vector<std::string> folders;
    if (fs::is_directory(source / "externals"))
        for (const auto &entry : fs::directory_iterator(source / "externals"))
            if (entry.is_directory())
                folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    for (const std::string &folder : folders)
        if (!has(names, folder))
            problem("externals/" + folder, "not in the build's list of externals (externals/CMakeLists.txt)");
    for (const auto &[name, row] : rows)
        if (!has(names, name))
            problem(name, "README.md's table of externals has a row for it, but the build has no such external");
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: kelvane-external-check SOURCE_DIR EXTERNALS_DIR NAME...\n");
        return 2;
    }
    fs::path source = argv[1];
    std::string externals = argv[2];
    std::vector<std::string> names(argv + 3, argv + argc);
    kelvane_host::Options options;
    options.externals_dir = externals;
    kelvane_host::install(options);
    maxhost_set_externals_dir(externals.c_str());
    try {
        std::vector<ClassModel> models;
        std::map<std::string, kelvane_model::Probe> probes;
        for (const std::string &name : names) {
            models.push_back(kelvane_model::load_class(externals, name));
            probes[name] = kelvane_model::probe(models.back(), externals);
        }
        const std::map<std::string, std::string> rows = readme_rows(source);
        std::set<const Difference *> used;
        for (const ClassModel &c : models) {
            std::string files = check_readme(source, rows, c.name);
            check_record(c);
            std::vector<std::string> events;
            int index = 0;
            std::string class_name;
            if (c.channel && find_class(probes[c.name].values["getChannelClass"], index, class_name))
                events = check_rows(c, offered_by(index, class_name), used);
            check_scenarios(source, c, files, events);
            check_examples(c, probes[c.name]);
        }
        check_identities(models, probes);
        check_lists(source, rows, names);
        for (const Difference &d : declared_differences) {
            if (!has(names, d.external))
                continue;
            const std::string what = d.offered ? d.offered : d.as ? d.as : "nothing";
            if (!used.count(&d))
                problem(d.external, "the declared difference of " + what + " stands for nothing " +
                                        (d.offered ? "its simulated class offers" : "it has") + ": take it out");
            if (!d.reason || !*d.reason)
                problem(d.external, "the declared difference of " + what + " gives no reason");
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "kelvane-external-check: %s\n", e.what());
        return 1;
    }
    for (const std::string &p : problems)
        std::printf("%s\n", p.c_str());
    std::printf("%zu externals checked, %zu problems\n", names.size(), problems.size());
    return problems.empty() ? 0 : 1;
}
