// Writes the Pure Data help patch and test patch of each external from its class model (the
// messages, events and examples the Max package's documents are made from too):
//
//   kelvane-pd-patches EXTERNALS_DIR HELP_DIR TEST_DIR STEPS OBJECTS VERSION NAME...
//
// The help patch is HELP_DIR/NAME-help.pd (see help.cpp); VERSION is the library's, for its META.
// The test patch comes with NAME-test.expect: what its console must show (see tests/pd/run_test.sh).
// OBJECTS gets the library's object list, one line per external: its name, a tab, its digest.
// STEPS holds lines "NAME messages": what a test sends after "start" to set a device moving
// whose data events need more than a start (a motor given a target).
#include "help.h"
#include "patch.h"

#include <class_model.h>
#include <maxhost.h>
#include <script.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using kelvane_model::ClassModel;
using kelvane_model::Message;
using kelvane_model::Probe;
using kelvane_model::reply_selector;

// The test: [kvsim live] first, so the object's channel attaches and streams; on "attach":
// start, every getter, one setter fed its own getter's answer, then stop and quit.
bool write_test(const std::string &dir, const ClassModel &c, const Probe &probed, const std::string &steps)
{
    const std::string &name = c.name;
    kelvane_pd::Canvas p;  // never shown: its boxes may overlap
    std::ofstream expect(dir + "/" + name + "-test.expect");
    int sim = p.object(20, 10, "kvsim live");
    int object = p.object(20, 40, kelvane_model::box_text(c));
    for (int outlet = 0; outlet < c.outlets; ++outlet)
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
    for (const Message &m : c.all())
        if (m.is_getter()) {
            requests += " \\, " + m.name;
            expect << "answer " << m.name << " " << reply_selector(m.name) << "\n";
        }
    if (!c.channel) {
        // No channel, no attach: every message once with its example, in the catalogue's order, then quit.
        std::string all;
        for (const std::string &text : kelvane_model::examples_in_order(c, c.all(), probed))
            all += (all.empty() ? "" : " \\, ") + text;
        for (const Message &m : c.all())
            if (std::string text; !kelvane_model::example(c, m, probed, text))
                all += (all.empty() ? "" : " \\, ") + m.name;
        int send = p.message(20, 120, all);
        p.connect(loadbang, 0, send, 0);
        p.connect(send, 0, object, 0);
        int done = p.object(200, 150, "delay 500");
        p.connect(loadbang, 0, done, 0);
        p.connect(done, 0, quit, 0);
        p.connect(done, 0, pd_quit, 0);
        return p.write(dir + "/" + name + "-test.pd", 700) && static_cast<bool>(expect);
    }
    expect << "attach\n";
    if (!c.events.empty()) {
        expect << "event";
        for (const kelvane_model::Event &e : c.events)
            expect << " " << e.selector;
        expect << "\n";
    }
    // The setter: the external's own first single-value setter whose getter answered in the probe.
    const Message *setter = nullptr;
    for (const Message &m : c.own)
        if (!setter && m.is_setter() && m.types.size() == 1 && probed.values.count(m.reads_back))
            setter = &m;
    std::string setter_answer = setter ? reply_selector(setter->reads_back) : "";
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
    if (!c.events.empty()) {
        std::string names;
        for (const kelvane_model::Event &e : c.events)
            names += " " + e.selector;
        int events = p.object(400, 180, "route" + names);
        int once = p.object(400, 210, "spigot 1");
        int first = p.object(400, 240, "t b b");
        int shut = p.message(500, 240, "0");
        int settle = p.object(400, 270, "delay 300");
        p.connect(object, 0, events, 0);
        for (size_t i = 0; i < c.events.size(); ++i)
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
    return p.write(dir + "/" + name + "-test.pd", 700) && static_cast<bool>(expect);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 8) {
        std::fprintf(stderr,
                     "usage: kelvane-pd-patches EXTERNALS_DIR HELP_DIR TEST_DIR STEPS OBJECTS VERSION NAME...\n");
        return 2;
    }
    std::map<std::string, std::string> steps;
    std::ifstream steps_file(argv[4]);
    for (std::string line; std::getline(steps_file, line);) {
        size_t blank = line.find(' ');
        if (!line.empty() && line[0] != '#' && blank != std::string::npos)
            steps[line.substr(0, blank)] = line.substr(blank + 1);
    }
    std::string externals = argv[1], help_dir = argv[2], test_dir = argv[3], version = argv[6];
    kelvane_host::Options options;
    options.externals_dir = externals;
    kelvane_host::install(options);
    maxhost_set_externals_dir(externals.c_str());
    int status = 0;
    // Every model first: "see also" names related externals from all of them.
    std::vector<ClassModel> models;
    for (int i = 7; i < argc; ++i) {
        try {
            models.push_back(kelvane_model::load_class(externals, argv[i]));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s: %s\n", argv[i], e.what());
            status = 1;
        }
    }
    std::ofstream objects(argv[5]);
    for (const ClassModel &c : models) {
        const std::string &name = c.name;
        try {
            if (c.digest.empty()) {
                std::fprintf(stderr, "%s: no digest\n", name.c_str());
                status = 1;
            }
            objects << name << "\t" << c.digest << "\n";
            Probe probed = kelvane_model::probe(c, externals);
            bool help = kelvane_pd::write_help(help_dir + "/" + name + "-help.pd", c, probed,
                                               kelvane_model::related(c, models), version);
            if (!help || !write_test(test_dir, c, probed, steps[name])) {
                std::fprintf(stderr, "%s: cannot write its patches\n", name.c_str());
                status = 1;
            }
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
            status = 1;
        }
    }
    if (!objects) {
        std::fprintf(stderr, "cannot write %s\n", argv[5]);
        status = 1;
    }
    return status;
}
