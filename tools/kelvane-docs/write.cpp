#include "docs.h"

#include <nlohmann/json.hpp>
#include <tinyxml2.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace kelvane_docs {

namespace {

const char *type_name(int code)
{
    switch (code) {
    case 1: return "int";
    case 2: return "float";
    case 3: return "symbol";
    default: return "list";
    }
}

struct Arg {
    const char *name;
    const char *text;
};
// Creation arguments every channel object takes, each "key=value" in one symbol.
const Arg creation_args[] = {
    {"serialnumber", "serialnumber=N: the serial number of the device to open (any when absent)"},
    {"hubport", "hubport=N: the hub port the device is on (any when absent)"},
    {"channel", "channel=N: the channel of the device (any when absent)"},
    {"ishubport", "ishubport=1: the channel is a hub port used directly (only where the class allows it)"},
    {"remote", "remote=1: open the channel through a network server only"},
    {"local", "local=1: open a channel attached to this computer only (not together with remote=1)"},
    {"verbose", "verbose=1: accepted and kept for compatibility"},
};

void element(tinyxml2::XMLPrinter &p, const char *name, const std::string &text)
{
    p.OpenElement(name);
    p.PushText(text.c_str());
    p.CloseElement();
}

// The first sentence of a text.
std::string first_sentence(const std::string &text)
{
    size_t end = text.find(". ");
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

void method(tinyxml2::XMLPrinter &p, const Message &m)
{
    p.OpenElement("method");
    p.PushAttribute("name", m.name.c_str());
    p.OpenElement("arglist");
    for (const kelvane_model::Argument &a : m.arguments) {
        p.OpenElement("arg");
        p.PushAttribute("name", a.name.c_str());
        p.PushAttribute("type", type_name(a.type));
        p.PushAttribute("optional", "0");
        if (!a.enum_names.empty())
            element(p, "digest", accepted_names(a));
        p.CloseElement();
    }
    p.CloseElement();
    element(p, "digest", first_sentence(m.description));
    element(p, "description", message_text(m));
    p.CloseElement();
}

// What the object's assist says of an inlet or outlet, or `otherwise` where it says nothing.
std::string assist_text(const std::vector<std::string> &texts, int index, const char *otherwise)
{
    return index < static_cast<int>(texts.size()) && !texts[static_cast<size_t>(index)].empty()
               ? texts[static_cast<size_t>(index)]
               : otherwise;
}

}  // namespace

void write_refpage(const ClassModel &c, const std::vector<std::string> &see_also, const std::string &path)
{
    tinyxml2::XMLPrinter p;
    p.PushHeader(false, true);
    p.OpenElement("c74object");
    p.PushAttribute("name", c.name.c_str());
    p.PushAttribute("module", "max");
    p.PushAttribute("category", "Kelvane");
    element(p, "digest", c.digest);
    element(p, "description", c.description);
    p.OpenElement("metadatalist");
    const std::string family = c.family();
    for (auto [name, value] : {std::pair{"author", "Kelvane"}, {"tag", "Kelvane"}, {"tag", family.c_str()}}) {
        p.OpenElement("metadata");
        p.PushAttribute("name", name);
        p.PushText(value);
        p.CloseElement();
    }
    p.CloseElement();
    p.OpenElement("inletlist");
    p.OpenElement("inlet");
    p.PushAttribute("id", 0);
    p.PushAttribute("type", "message");
    element(p, "digest", assist_text(c.inlet_texts, 0, "Messages to the object"));
    p.CloseElement();
    p.CloseElement();
    p.OpenElement("outletlist");
    for (int i = 0; i < c.outlets; ++i) {
        p.OpenElement("outlet");
        p.PushAttribute("id", i);
        p.PushAttribute("type", "message");
        element(p, "digest", assist_text(c.outlet_texts, i, i == 0 ? "Replies to getters, data events, attach and detach"
                                                                   : "Error events of the device library: errorevent CODE TEXT"));
        p.CloseElement();
    }
    p.CloseElement();
    p.OpenElement("objarglist");
    if (c.channel)
        for (const Arg &a : creation_args) {
            p.OpenElement("objarg");
            p.PushAttribute("name", a.name);
            p.PushAttribute("optional", "1");
            p.PushAttribute("type", "symbol");
            element(p, "digest", a.text);
            p.CloseElement();
        }
    p.CloseElement();
    p.OpenElement("methodlist");
    for (const Message &m : c.all())
        method(p, m);
    p.CloseElement();
    p.OpenElement("misc");
    p.PushAttribute("name", "Output");
    auto entry = [&p](const char *name, const char *text) {
        p.OpenElement("entry");
        p.PushAttribute("name", name);
        element(p, "description", text);
        p.CloseElement();
    };
    if (c.channel) {
        entry("attach", "Sent out of the left outlet when the device channel attaches.");
        entry("detach", "Sent out of the left outlet when the device channel detaches.");
        if (c.outlets > 1)
            entry("errorevent", "errorevent CODE TEXT, out of the right outlet, when the device library reports an error.");
        for (const kelvane_model::Event &e : c.events)
            entry(e.selector.c_str(), (e.description + " A data event of the channel: sent out of the left outlet while "
                                                       "started, dropped while stopped.").c_str());
        entry("console", "A refused call posts \"CALL() failed: (0xCODE) DESCRIPTION\" on the console; an asynchronous "
                         "setter's failure is posted when the device has finished.");
    } else {
        entry("console", "Each message posts what it does; a failed call posts its code.");
    }
    p.CloseElement();
    p.OpenElement("seealsolist");
    for (const std::string &other : see_also) {
        p.OpenElement("seealso");
        p.PushAttribute("name", other.c_str());
        p.CloseElement();
    }
    p.CloseElement();
    p.CloseElement();
    std::ofstream out(path, std::ios::binary);
    out << p.CStr();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

namespace {

using nlohmann::json;

struct Patch {
    json boxes = json::array();
    json lines = json::array();
    int next = 1;
    int right = 0;
    int bottom = 0;

    std::string add(const char *maxclass, const std::string &text, int x, int y, int inlets, int outlets)
    {
        std::string id = "obj-" + std::to_string(next++);
        int width = text_width(text);
        json box = {{"id", id}, {"maxclass", maxclass}, {"text", text}, {"numinlets", inlets}, {"numoutlets", outlets},
                    {"outlettype", json(std::vector<std::string>(static_cast<size_t>(outlets), ""))},
                    {"patching_rect", {x, y, width, BOX_HEIGHT}}};
        boxes.push_back({{"box", box}});
        right = std::max(right, x + width);
        bottom = std::max(bottom, y + BOX_HEIGHT);
        return id;
    }
    void connect(const std::string &from, int outlet, const std::string &to, int inlet)
    {
        lines.push_back({{"patchline", {{"source", {from, outlet}}, {"destination", {to, inlet}}}}});
    }
};

}  // namespace

void write_help(const ClassModel &c, const Probe &probed, const std::string &path)
{
    constexpr int margin = 20, rows = 16, row_step = 30, column_gap = 24, section_gap = 48;
    Patch patch;
    patch.add("comment", c.name + ": " + c.digest, margin, 10, 1, 0);
    constexpr int heading_y = 44, y0 = 74;

    // Each section's message boxes in columns under a heading; returns the ids.
    std::vector<std::string> message_ids;
    int x = margin, lowest = y0;
    auto section = [&](const std::string &heading, const std::vector<std::string> &texts) {
        if (texts.empty())
            return;
        patch.add("comment", heading, x, heading_y, 1, 0);
        int section_right = x + text_width(heading);
        for (size_t first = 0; first < texts.size(); first += rows) {
            int width = 0;
            for (size_t i = first; i < std::min(texts.size(), first + rows); ++i) {
                int y = y0 + static_cast<int>(i - first) * row_step;
                message_ids.push_back(patch.add("message", texts[i], x, y, 2, 1));
                width = std::max(width, text_width(texts[i]));
                lowest = std::max(lowest, y + BOX_HEIGHT);
            }
            x += width + column_gap;
        }
        x = std::max(x, section_right + column_gap) + section_gap - column_gap;
    };
    section(c.channel ? "Messages of " + c.name : "Messages", kelvane_model::examples_in_order(c, c.own, probed));
    std::vector<Message> common;
    for (const Message &m : c.common)
        if (std::find(probed.refused_while_open.begin(), probed.refused_while_open.end(), m.name) ==
            probed.refused_while_open.end())
            common.push_back(m);
    section("Messages every channel object takes", kelvane_model::examples_in_order(c, common, probed));

    int object_y = lowest + 40;
    std::string object = patch.add("newobj", kelvane_model::box_text(c), margin, object_y, 1, c.outlets);
    for (const std::string &id : message_ids)
        patch.connect(id, 0, object, 0);
    int print_x = margin;
    for (int i = 0; i < c.outlets; ++i) {
        std::string events;
        for (const kelvane_model::Event &e : c.events)
            events += (events.empty() ? "" : ", ") + e.selector;
        std::string label = i > 0       ? "outlet 1: errorevent CODE TEXT"
                            : !c.channel ? "outlet 0: nothing is sent out"
                            : events.empty() ? "outlet 0: replies"
                                             : "outlet 0: replies and " + events;
        std::string print = patch.add("newobj", i == 0 ? "print " + c.name : "print " + c.name + "-errors", print_x,
                                      object_y + 60, 1, 0);
        patch.connect(object, i, print, 0);
        patch.add("comment", label, print_x, object_y + 90, 1, 0);
        print_x += std::max(text_width("print " + c.name + "-errors"), text_width(label)) + column_gap;
    }
    std::vector<std::string> notes = {"Click a message box: replies appear in the console through print."};
    if (c.channel)
        notes.push_back("Nothing is sent out until \"start\"; replies to getters always are.");
    if (!probed.refused_while_open.empty()) {
        std::string names;
        for (const std::string &n : probed.refused_while_open)
            names += (names.empty() ? "" : ", ") + n;
        notes.push_back("Addressing for the next open, refused while the channel is open: " + names + ".");
        notes.push_back("Give it as creation arguments instead: serialnumber=, hubport=, channel=, remote=1, local=1.");
    }
    if (c.has_secrets())  // the catalogue writes no password into a patch
        notes.push_back("Type the server's password in place of \"\".");
    int note_y = patch.bottom + 20;
    for (const std::string &note : notes) {
        patch.add("comment", note, margin, note_y, 1, 0);
        note_y += BOX_HEIGHT + 4;
    }
    json doc = {{"patcher",
                 {{"fileversion", 1},
                  {"appversion", {{"major", 8}, {"minor", 0}, {"revision", 0}, {"architecture", "x64"}}},
                  {"rect", {100, 100, patch.right + margin, patch.bottom + margin}},
                  {"boxes", patch.boxes},
                  {"lines", patch.lines}}}};
    std::ofstream out(path, std::ios::binary);
    out << doc.dump(1, '\t') << "\n";
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace kelvane_docs
