// Writes the Pure Data help patch and test patch of each external from its own rows: it loads
// the external into our headless host, reads its messages (name and argument types), makes
// one object against the simulated library to learn its outlets, its data events (the event
// handlers it registers) and the current value behind each setter (an example value).
//
//   kelvane-pd-patches EXTERNALS_DIR HELP_DIR TEST_DIR STEPS OBJECTS NAME...
//
// The test patch comes with NAME-test.expect: what its console must show (see tests/pd/run_test.sh).
// OBJECTS gets the library's object list, one line per external: its name, a tab, its digest.
// STEPS holds lines "NAME messages": what a test sends after "start" to set a device moving
// whose data events need more than a start (a motor given a target).
#include "handler_kinds.h"

#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct Message {
    std::string name;
    std::vector<int> types;  // type codes: 1 long, 2 float, 3 symbol, 8 any atoms
};

struct ClassFacts {
    std::vector<Message> messages;
    bool channel = false;       // has "start": a channel external
    size_t own_first = 0;       // the first message after the common ones and "start"/"stop"
    int outlets = 0;
    std::vector<std::string> events;
    std::map<std::string, std::string> values;  // getter answer name -> current value
};

std::vector<std::string> transcript;
std::vector<std::string> trace;

void keep_line(const char *line, void *) { transcript.emplace_back(line); }
void keep_trace(const char *line, void *) { trace.emplace_back(line); }

// The outlet selector of a name, by the core's own rule.
std::string lower_first(const std::string &name)
{
    char selector[128];
    kelvane::selector_from_name(name.c_str(), selector, sizeof selector);
    return selector;
}

bool starts_with(const std::string &s, const char *prefix) { return s.rfind(prefix, 0) == 0; }

bool is_getter(const Message &m) { return m.types.empty() && starts_with(m.name, "get") && m.name.size() > 3; }
bool is_setter(const Message &m) { return !m.types.empty() && starts_with(m.name, "set") && m.name.size() > 3; }

// A value as a box can hold it: a plain word, no blanks, quotes or Pure Data's separators.
bool plain_word(const std::string &s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c == ' ' || c == '"' || c == '\\' || c == ',' || c == ';' || c == '$' || c == '{' || c == '}')
            return false;
    return true;
}

ClassFacts read_class(const std::string &name)
{
    ClassFacts facts;
    int id = kvsim_next_channel_id();
    trace.clear();
    kvsim_set_trace(&keep_trace, nullptr);
    maxhost_object *object = maxhost_create("probe", name.c_str());
    kvsim_set_trace(nullptr, nullptr);
    if (!object)
        return facts;
    for (int i = 0;; ++i) {
        const char *text = maxhost_class_message(name.c_str(), i);
        if (!text)
            break;
        Message m;
        std::string s = text;
        size_t blank = s.find(' ');
        m.name = s.substr(0, blank);
        while (blank != std::string::npos) {
            size_t next = s.find(' ', blank + 1);
            m.types.push_back(std::stoi(s.substr(blank + 1, next - blank - 1)));
            blank = next;
        }
        if (m.name == "stop")
            facts.own_first = facts.messages.size() + 1;
        if (m.name == "start")
            facts.channel = true;
        facts.messages.push_back(m);
    }

    facts.outlets = maxhost_outlet_count(object);
    // "<Class>_setOn<Event>Handler(": one per data event row; attach, detach and error are the core's.
    for (const std::string &line : trace) {
        size_t on = line.find("_setOn"), handler = line.find("Handler(");
        if (on == std::string::npos || handler == std::string::npos || handler < on)
            continue;
        std::string event = line.substr(on + 6, handler - on - 6);
        if (event != "Attach" && event != "Detach" && event != "Error")
            facts.events.push_back(event);
    }
    bool attached = facts.channel && kvsim_attach(id, nullptr, 0) == 0;
    // Each event's selector as it comes out (a row may name its own): the event is fired with
    // ever more values until the library takes it.
    if (attached)
        maxhost_send(object, "start", "");
    for (std::string &event : facts.events) {
        std::string selector = lower_first(event), values;
        for (int n = 0; attached && n <= 12; ++n, values += " 0") {
            transcript.clear();
            if (kvsim_data_event(id, event.c_str(), values.c_str(), nullptr, 0) != 0)
                continue;
            for (const std::string &line : transcript)
                if (starts_with(line, "probe[0]: "))
                    selector = line.substr(10, line.find(' ', 10) - 10);
            break;
        }
        event = selector;
    }
    if (attached) {
        maxhost_send(object, "stop", "");
        for (const Message &m : facts.messages) {
            if (!is_setter(m) || m.types.size() != 1)
                continue;
            std::string answer = lower_first(m.name.substr(3));
            transcript.clear();
            maxhost_send(object, ("get" + m.name.substr(3)).c_str(), "");
            std::string prefix = "probe[0]: " + answer + " ";
            for (const std::string &line : transcript)
                if (starts_with(line, prefix.c_str())) {
                    std::string value = line.substr(prefix.size());
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    if (plain_word(value))
                        facts.values[answer] = value;
                }
        }
    }
    maxhost_free(object);
    return facts;
}

std::string example_args(const ClassFacts &facts, const Message &m)
{
    if (is_setter(m) && m.types.size() == 1) {
        auto found = facts.values.find(lower_first(m.name.substr(3)));
        if (found != facts.values.end())
            return " " + found->second;
    }
    std::string args;
    for (int t : m.types)
        args += t == 1 ? " 1" : t == 2 ? " 0.5" : t == 3 ? " text" : "";
    return args;
}

// A patch as Pure Data writes it: boxes numbered in order, then the connections.
struct Patch {
    std::vector<std::string> lines;
    std::vector<std::string> connections;
    int boxes = 0;
    int add(const std::string &line)
    {
        lines.push_back(line);
        return boxes++;
    }
    int object(int x, int y, const std::string &text) { return add("#X obj " + std::to_string(x) + " " + std::to_string(y) + " " + text + ";"); }
    int message(int x, int y, const std::string &text) { return add("#X msg " + std::to_string(x) + " " + std::to_string(y) + " " + text + ";"); }
    int comment(int x, int y, const std::string &text) { return add("#X text " + std::to_string(x) + " " + std::to_string(y) + " " + text + ";"); }
    void connect(int from, int outlet, int to, int inlet)
    {
        connections.push_back("#X connect " + std::to_string(from) + " " + std::to_string(outlet) + " " +
                              std::to_string(to) + " " + std::to_string(inlet) + ";");
    }
    bool write(const std::string &path, int width, int height) const
    {
        std::ofstream out(path);
        out << "#N canvas 40 40 " << width << " " << height << " 12;\n";
        for (const std::string &line : lines)
            out << line << "\n";
        for (const std::string &line : connections)
            out << line << "\n";
        return static_cast<bool>(out);
    }
};

const char *typical_args(const ClassFacts &facts) { return facts.channel ? " channel=0" : ""; }

bool write_help(const std::string &dir, const std::string &name, const ClassFacts &facts)
{
    Patch p;
    p.comment(20, 10, name + ": click a message \\, read the answers in the console (Pd window)");
    std::vector<std::pair<int, int>> senders;  // box and its height row
    int y = 50, column = 0;
    const int per_column = 24;
    int row = 0;
    auto place = [&](const std::string &text) {
        int x = 20 + column * 330;
        senders.push_back({p.message(x, y + row * 26, text), 0});
        if (++row == per_column)
            row = 0, ++column;
    };
    if (facts.channel) {
        place("start");
        place("stop");
    }
    for (const Message &m : facts.messages)
        if (is_getter(m))
            place(m.name);
    for (const Message &m : facts.messages)
        if (!is_getter(m) && m.name != "start" && m.name != "stop")
            place(m.name + example_args(facts, m));
    int object_y = 50 + per_column * 26 + 30;
    int object = p.object(20, object_y, name + typical_args(facts));
    for (auto &sender : senders)
        p.connect(sender.first, 0, object, 0);
    for (int outlet = 0; outlet < facts.outlets; ++outlet) {
        int print = p.object(20 + outlet * 200, object_y + 50, "print " + name + "-out" + std::to_string(outlet));
        p.connect(object, outlet, print, 0);
    }
    return p.write(dir + "/" + name + "-help.pd", 20 + (column + 1) * 330, object_y + 120);
}

// The test: [kvsim live] first, so the object's channel attaches and streams; on "attach":
// start, every getter, one setter fed its own getter's answer, then stop and quit.
bool write_test(const std::string &dir, const std::string &name, const ClassFacts &facts, const std::string &steps)
{
    Patch p;
    std::ofstream expect(dir + "/" + name + "-test.expect");
    int sim = p.object(20, 10, "kvsim live");
    int object = p.object(20, 40, name + typical_args(facts));
    for (int outlet = 0; outlet < facts.outlets; ++outlet)
        p.connect(object, outlet, p.object(20 + outlet * 150, 80, "print out" + std::to_string(outlet)), 0);
    int loadbang = p.object(400, 10, "loadbang");
    int timeout = p.object(400, 40, "delay 10000");
    int timed_out = p.object(400, 70, "print timeout");
    p.connect(loadbang, 0, timeout, 0);
    p.connect(timeout, 0, timed_out, 0);
    int quit = p.message(400, 100, "live 0");
    p.connect(quit, 0, sim, 0);
    int pd_quit = p.message(400, 130, "\\; pd quit");
    p.connect(timeout, 0, quit, 0);
    p.connect(timeout, 0, pd_quit, 0);

    std::string requests;
    for (const Message &m : facts.messages)
        if (is_getter(m)) {
            requests += " \\, " + m.name;
            expect << "answer " << m.name << " " << lower_first(m.name.substr(3)) << "\n";
        }
    if (!facts.channel) {
        // No channel, no attach: every message once with an example, then quit.
        std::string all;
        for (const Message &m : facts.messages)
            all += (all.empty() ? "" : " \\, ") + m.name + example_args(facts, m);
        int send = p.message(20, 120, all);
        p.connect(loadbang, 0, send, 0);
        p.connect(send, 0, object, 0);
        int done = p.object(200, 150, "delay 500");
        p.connect(loadbang, 0, done, 0);
        p.connect(done, 0, quit, 0);
        p.connect(done, 0, pd_quit, 0);
        return p.write(dir + "/" + name + "-test.pd", 700, 300) && static_cast<bool>(expect);
    }
    expect << "attach\n";
    if (!facts.events.empty()) {
        expect << "event";
        for (const std::string &e : facts.events)
            expect << " " << e;
        expect << "\n";
    }
    // The setter: the external's own first single-value setter whose getter answered in the probe.
    const Message *setter = nullptr;
    for (size_t i = facts.own_first; i < facts.messages.size() && !setter; ++i)
        if (is_setter(facts.messages[i]) && facts.messages[i].types.size() == 1 &&
            facts.values.count(lower_first(facts.messages[i].name.substr(3))))
            setter = &facts.messages[i];
    std::string setter_answer = setter ? lower_first(setter->name.substr(3)) : "";
    int route = p.object(20, 150, "route attach" + (setter ? " " + setter_answer : ""));
    p.connect(object, 0, route, 0);
    int go = p.message(20, 180, "start" + requests + (steps.empty() ? "" : " \\, " + steps));
    p.connect(route, 0, go, 0);
    p.connect(go, 0, object, 0);
    if (setter) {
        int as_list = p.object(300, 180, "list");
        int set = p.message(300, 210, setter->name + " \\$1");
        int shown = p.object(300, 240, "print sent");
        p.connect(route, 1, as_list, 0);
        p.connect(as_list, 0, set, 0);
        p.connect(set, 0, object, 0);
        p.connect(set, 0, shown, 0);
        expect << "sent " << setter->name << "\n";
    }
    // Stop once the first data event is in (or at a deadline, which the check then fails).
    int stop = p.message(20, 300, "stop");
    int after = p.object(120, 300, "delay 200");
    p.connect(stop, 0, object, 0);
    p.connect(after, 0, quit, 0);
    p.connect(after, 0, pd_quit, 0);
    int deadline = p.object(20, 270, "delay 8000");
    p.connect(route, 0, deadline, 0);
    p.connect(deadline, 0, stop, 0);
    p.connect(deadline, 0, after, 0);
    if (!facts.events.empty()) {
        std::string names;
        for (const std::string &e : facts.events)
            names += " " + e;
        int events = p.object(400, 180, "route" + names);
        int once = p.object(400, 210, "spigot 1");
        int first = p.object(400, 240, "t b b");
        int shut = p.message(500, 240, "0");
        int settle = p.object(400, 270, "delay 300");
        p.connect(object, 0, events, 0);
        for (size_t i = 0; i < facts.events.size(); ++i)
            p.connect(events, static_cast<int>(i), once, 0);
        p.connect(once, 0, first, 0);
        p.connect(first, 1, shut, 0);
        p.connect(shut, 0, once, 1);
        p.connect(first, 0, settle, 0);
        p.connect(settle, 0, stop, 0);
        p.connect(settle, 0, after, 0);
    } else {
        int settle = p.object(400, 270, "delay 1000");  // no data events: answers only
        p.connect(route, 0, settle, 0);
        p.connect(settle, 0, stop, 0);
        p.connect(settle, 0, after, 0);
    }
    return p.write(dir + "/" + name + "-test.pd", 700, 360) && static_cast<bool>(expect);
}

// What the external says it is for, from the record it exports.
std::string digest_of(const std::string &externals_dir, const std::string &name)
{
    void *library = dlopen((externals_dir + "/" + name + maxhost_external_suffix()).c_str(), RTLD_NOW);
    auto *info = library ? static_cast<const kelvane::ExternalInfo *>(dlsym(library, "kelvane_external_info")) : nullptr;
    return info && info->digest ? info->digest : "";
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 7) {
        std::fprintf(stderr, "usage: kelvane-pd-patches EXTERNALS_DIR HELP_DIR TEST_DIR STEPS OBJECTS NAME...\n");
        return 2;
    }
    std::map<std::string, std::string> steps;
    std::ifstream steps_file(argv[4]);
    for (std::string line; std::getline(steps_file, line);) {
        size_t blank = line.find(' ');
        if (!line.empty() && line[0] != '#' && blank != std::string::npos)
            steps[line.substr(0, blank)] = line.substr(blank + 1);
    }
    maxhost_set_externals_dir(argv[1]);
    maxhost_set_sink(&keep_line, nullptr);
    int status = 0;
    std::ofstream objects(argv[5]);
    for (int i = 6; i < argc; ++i) {
        std::string name = argv[i];
        ClassFacts facts = read_class(name);
        std::string digest = digest_of(argv[1], name);  // filled in by the external's main, run above
        if (digest.empty()) {
            std::fprintf(stderr, "%s: no digest\n", name.c_str());
            status = 1;
        }
        objects << name << "\t" << digest << "\n";
        if (facts.messages.empty() || facts.outlets == 0) {
            std::fprintf(stderr, "%s: cannot read the class\n", name.c_str());
            for (const std::string &line : transcript)
                std::fprintf(stderr, "  %s\n", line.c_str());
            status = 1;
            continue;
        }
        if (!write_help(argv[2], name, facts) || !write_test(argv[3], name, facts, steps[name])) {
            std::fprintf(stderr, "%s: cannot write its patches\n", name.c_str());
            status = 1;
        }
    }
    if (!objects) {
        std::fprintf(stderr, "cannot write %s\n", argv[5]);
        status = 1;
    }
    return status;
}
