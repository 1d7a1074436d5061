// The help patch, in the form of Pure Data's own since 0.52: a title with the digest, the object
// without addressing and the key messages to click, its answers and data events shown in boxes
// of the patch, every other message in [pd more-messages], every message and event described in
// [pd reference], the library's [pd META], and under "see also" boxes that open the helps of
// related objects.
#include "help.h"

#include "patch.h"

#include <maxapi.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <sstream>

namespace kelvane_pd {

namespace {

using kelvane_model::Argument;
using kelvane_model::ClassModel;
using kelvane_model::Event;
using kelvane_model::Message;
using kelvane_model::Probe;

constexpr int LEFT = 20;
constexpr int WINDOW_WIDTH = 740;  // of the main window; boxes end 20 px short of it
constexpr int TEXT_WIDTH = 98;     // characters of a comment across the main window
constexpr int ROW = 30;            // from one row of one-line boxes to the next
constexpr int KEY_MESSAGES = 12;   // the class's own messages the main window shows
constexpr int LABEL_X = 340;       // where the label of a display box starts
constexpr int LABEL_WIDTH = 50;    // characters
constexpr const char *ANSWERS = "\\$0-answer";  // the getters' answers, to [pd more-messages]

bool has(const std::vector<std::string> &list, const std::string &item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::string joined(const std::vector<std::string> &names)
{
    std::string out;
    for (const std::string &n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The message `name` of the class, or null.
const Message *message_named(const ClassModel &c, const std::string &name)
{
    for (const std::vector<Message> *part : {&c.common, &c.own})
        for (const Message &m : *part)
            if (m.name == name)
                return &m;
    return nullptr;
}

const char *type_name(short type)
{
    switch (type) {
    case A_LONG: return "int";
    case A_FLOAT: return "float";
    case A_SYM: return "symbol";
    default: return "list";
    }
}

std::string first_sentence(const std::string &text)
{
    size_t end = text.find(". ");
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

// An example as Pure Data's user gives it: a setter of one number whose getter answers as
// "setX $1", fed by a number box (a toggle for a 0 or 1 without limits); a setter of an enumeration with a name the device does not have yet; a quoted text
// without its quotes (the rest of the message is the text); an empty last word ("") as is, which
// the patch makes with [symbol( (Pure Data has no quotes: a box would send the two characters).
std::string for_pd(const ClassModel &c, const Probe &probed, const std::string &text)
{
    std::string name = text.substr(0, text.find(' '));
    const Message *m = message_named(c, name);
    if (m && m->is_setter() && m->types.size() == 1 && m->arguments.size() == 1) {
        const Argument &a = m->arguments[0];
        if (a.enum_names.empty() && (m->types[0] == A_LONG || m->types[0] == A_FLOAT))
            return probed.values.count(m->reads_back) ? name + " \\$1" : text;  // driven where its getter shows it
        std::string had = text.substr(text.find(' ') + 1);
        for (const std::string &other : a.enum_names)
            if (other != had)
                return name + " " + other;
    }
    size_t open = text.find(" \"");
    if (open != std::string::npos && text.back() == '"' && text.size() > open + 3)
        return text.substr(0, open + 1) + text.substr(open + 2, text.size() - open - 3);
    return text;
}

// The message boxes of each part of the patch, in the order a user should click them.
struct Choice {
    std::vector<std::string> key;          // the main window: the class's own, most telling first
    std::vector<std::string> more_own;     // [pd more-messages]: the rest of the class's own
    std::vector<std::string> more_common;  // and the messages every channel object takes
    std::vector<std::string> refused;      // addressing for the next open, refused while open
    std::vector<std::string> without_example;
};

Choice choose(const ClassModel &c, const Probe &probed)
{
    Choice out;
    auto refused = [&](const Message &m) { return has(probed.refused_while_open, m.name); };
    auto exemplified = [&](const Message &m) {
        std::string text;
        return kelvane_model::example(c, m, probed, text);
    };
    std::vector<Message> own;
    for (const Message &m : c.own)
        if (m.name != "start" && m.name != "stop" && !refused(m))
            own.push_back(m);
    // First the getters of what the data events report, then the actions, then the settings.
    auto rank = [&](const Message &m) {
        for (const Event &e : c.events)
            if (!e.reported_by.empty() && m.name == e.reported_by)
                return 0;
        return m.is_action() ? 1 : 2;
    };
    std::vector<Message> key;
    for (const Message &m : own)
        if (!m.is_limit() && exemplified(m))  // a limit is read once: not one of the key messages
            key.push_back(m);
    std::stable_sort(key.begin(), key.end(), [&](const Message &a, const Message &b) { return rank(a) < rank(b); });
    if (key.size() > KEY_MESSAGES)
        key.resize(KEY_MESSAGES);
    std::vector<Message> rest_own, rest_common;
    for (const Message &m : own)
        if (std::none_of(key.begin(), key.end(), [&](const Message &k) { return k.name == m.name; }))
            rest_own.push_back(m);
    for (const Message &m : c.common)
        if (!refused(m))
            rest_common.push_back(m);
    auto boxes = [&](const std::vector<Message> &messages) {
        std::vector<std::string> texts = kelvane_model::examples_in_order(c, messages, probed);
        std::transform(texts.begin(), texts.end(), texts.begin(),
                       [&](const std::string &text) { return pd_numbers(for_pd(c, probed, text)); });
        return texts;
    };
    out.key = boxes(key);
    out.more_own = boxes(rest_own);
    out.more_common = boxes(rest_common);
    for (const Message &m : c.all())
        if (refused(m))
            out.refused.push_back(m.name);
        else if (!exemplified(m))
            out.without_example.push_back(m.name);
    return out;
}

// A box whose argument names a value of an enumeration must hold one of its names: an example
// from elsewhere (a probe's answer, the catalogue) that does not is reported, never written.
std::vector<std::string> misnamed(const ClassModel &c, const std::vector<std::string> &texts)
{
    std::vector<std::string> out;
    for (const std::string &text : texts) {
        std::istringstream in(text);
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        for (const Message &m : c.all()) {
            if (words.empty() || m.name != words[0] || (m.types.size() == 1 && m.types[0] == A_GIMME))
                continue;
            for (size_t i = 0; i < m.arguments.size(); ++i) {
                const Argument &a = m.arguments[i];
                if (!a.enum_names.empty() && (i + 1 >= words.size() || !has(a.enum_names, words[i + 1])))
                    out.push_back("\"" + text + "\": its " + a.name + " is none of " + a.enum_type + "'s names");
            }
        }
    }
    return out;
}

// The reference's entry of a message: its form, what it does, its answer, the names it takes.
std::string message_entry(const Message &m)
{
    std::string text = m.name;
    for (const Argument &a : m.arguments)
        text += " <" + std::string(type_name(a.type)) + " " + a.name + ">";
    text += " - " + m.description;
    if (m.answers())
        text += " Answers \"" + kelvane_model::reply_selector(m.name) + " ...\" out of the left outlet.";
    for (const Argument &a : m.arguments)
        if (!a.enum_names.empty())
            text += " The " + a.name + " is one of " + joined(a.enum_names) + ".";
    return text;
}

std::string event_entry(const Event &e)
{
    std::string text = e.selector;
    for (short type : e.atoms)
        text += " <" + std::string(type_name(type)) + ">";
    return text + " - " + e.description + " A data event: sent while started, dropped while stopped.";
}

std::string assist(const std::vector<std::string> &texts, size_t index, const char *otherwise)
{
    return index < texts.size() && !texts[index].empty() ? texts[index] : otherwise;
}

Canvas reference_canvas(const ClassModel &c, const std::string &serial)
{
    constexpr int width = 90;
    Canvas r;
    int y = 10;
    auto text = [&](const std::string &t, int indent = 0) {
        r.comment(LEFT + indent, y, t, width - indent / GLYPH_WIDTH);
        y = r.bottom() + 6;
    };
    auto heading = [&](const std::string &label) {
        y += 10;
        r.rule(10, y, width * GLYPH_WIDTH + 30, label);
        y = r.bottom() + 8;
    };
    text(c.name + " - " + c.digest);
    heading("INLET:");
    text("inlet 0: " + assist(c.inlet_texts, 0, "Messages to the object"));
    for (const Message &m : c.all())
        text(message_entry(m), 20);
    heading("OUTLETS:");
    text("outlet 0: " + assist(c.outlet_texts, 0, "Replies to getters, attach and detach"));
    if (c.channel) {
        text("attach - Sent when the device channel attaches: the device is there and answers.", 20);
        text("detach - Sent when the device channel detaches: the device is gone until it attaches again.", 20);
        for (const Event &e : c.events)
            text(event_entry(e), 20);
        text("Each getter's answer, named after it: getDataInterval answers \"dataInterval ...\".", 20);
    }
    if (c.outlets > 1) {
        text("outlet 1: " + assist(c.outlet_texts, 1, "Error events of the device library"));
        text("errorevent <int> <symbol> - the library's code of the error and its description, when the device "
             "library reports an error for the channel.",
             20);
    }
    if (c.channel) {
        heading("ARGUMENTS:");
        text("None needed: without addressing the object opens any channel of its class. Each argument narrows "
             "it, in any order, e.g. [" + c.name + " serialnumber=" + serial + " channel=0]:");
        for (const kelvane_model::CreationArgument &a : kelvane_model::creation_arguments(c))
            text(a.form + " - " + a.text, 20);
    }
    heading("CONSOLE:");
    text(c.channel ? "A call the device refuses posts an error against the box in the Pd window: \"CALL() failed: "
                     "(0xCODE) DESCRIPTION\" (Find last error selects the box). An asynchronous setter's failure is "
                     "posted when the device has finished, against no box."
                   : "Each message posts what it does in the Pd window; a failed call posts an error with its code.");
    r.rule(10, y + 10, width * GLYPH_WIDTH + 30);
    return r;
}

Canvas meta_canvas(const ClassModel &c, const std::string &version)
{
    constexpr int width = 70;
    Canvas m;
    int y = 10;
    auto line = [&](const std::string &t) {
        m.comment(LEFT, y, t, width);
        y = m.bottom() + 4;
    };
    std::string keywords = "KEYWORDS Kelvane";
    for (const std::string &family : c.families)
        keywords += " " + family;
    line(keywords);
    line("DESCRIPTION " + c.digest);
    line("INLET_0 " + assist(c.inlet_texts, 0, "Messages to the object"));
    for (int i = 0; i < c.outlets; ++i)
        line("OUTLET_" + std::to_string(i) + " " + assist(c.outlet_texts, static_cast<size_t>(i), "Messages"));
    line("AUTHOR Kelvane");
    line("LICENSE BSD-3-Clause");
    line("VERSION " + version);
    return m;
}

// A box of the staircase at (x, y), straight down: a message box; a number box (a toggle for a
// switch) into "setX $1"
// in the device's limits where it has them; for a last word "", [symbol( into [list prepend
// the other words] and [list trim]. Returns the box whose outlet goes to the object; y gets the
// bottom of the last.
int sender(Canvas &m, const ClassModel &c, const Probe &probed, int x, int &y, const std::string &text)
{
    const std::string driven = " \\$1";
    const Message *setter = message_named(c, text.substr(0, text.find(' ')));
    if (text.ends_with(driven) && setter && !setter->reads_back.empty()) {
        const std::optional<kelvane_model::ProbedRange> range = kelvane_model::probed_range(c, probed, *setter);
        if (setter->on_off) {
            int toggle = m.toggle(x, y);
            y += TOGGLE_SIZE + BOX_MARGIN + 4;
            int box = m.message(x, y, text);
            m.connect(toggle, 0, box, 0);
            y = Canvas::room(x, y, text).bottom();
            return box;
        }
        int number = m.number(x, y, 8, range ? range->lowest : 0, range ? range->highest : 0);
        y += LINE_HEIGHT + BOX_MARGIN + 4;
        int box = m.message(x, y, text);
        m.connect(number, 0, box, 0);
        y = Canvas::room(x, y, text).bottom();
        return box;
    }
    if (text.ends_with(" \"\"")) {
        std::string rest = "list prepend " + text.substr(0, text.size() - 3);
        int symbol = m.message(x, y, "symbol");
        y = Canvas::room(x, y, "symbol").bottom() + 4;
        int prepend = m.object(x, y, rest);
        y = Canvas::room(x, y, rest).bottom() + 4;
        int trim = m.object(x, y, "list trim");
        m.connect(symbol, 0, prepend, 0);
        m.connect(prepend, 0, trim, 0);
        y = Canvas::room(x, y, "list trim").bottom();
        return trim;
    }
    int box = m.message(x, y, text);
    y = Canvas::room(x, y, text).bottom();
    return box;
}

// Message boxes down a staircase under a heading, from (x, y): each box STEP px right of the one
// above, so that every cord from one to a box at the staircase's foot runs down-left, left of the
// boxes below it. Returns the boxes; x and y get where the next step goes.
constexpr int STEP = 6;
std::vector<int> staircase(Canvas &m, const ClassModel &c, const Probe &probed, int &x, int &y, const std::string &heading,
                           const std::vector<std::string> &texts)
{
    std::vector<int> boxes;
    if (texts.empty())
        return boxes;
    m.comment(x, y, heading, static_cast<int>(heading.size()));
    y = m.bottom() + 6;
    for (const std::string &text : texts) {
        x += STEP;
        boxes.push_back(sender(m, c, probed, x, y, text));
        y += 4;
    }
    x += STEP;
    return boxes;
}

Canvas more_canvas(const ClassModel &c, const Probe &probed, const Choice &chosen)
{
    constexpr int width = 90;
    Canvas m;
    m.comment(LEFT, 10,
              "More messages of " + c.name + ". Click one: a getter's answer shows in the box below (and in the main "
              "window). [pd reference] in the main window describes every message.",
              width);
    int y = m.bottom() + 12;
    // The main window sends its answers here, as a cord up to this box would cross its boxes.
    std::string receive = "r " + std::string(ANSWERS);
    int in = m.object(LEFT, y, receive);
    int shown_x = Canvas::room(LEFT, y, receive).right() + 10;
    int shown = m.message(shown_x, y, "", 60, 3);
    m.connect(in, 0, shown, 0);
    m.comment(Canvas::room(shown_x, y, "", 60).right() + 10, y, "last answer", 11);
    y = m.bottom() + 12;
    if (!chosen.refused.empty()) {
        m.comment(LEFT, y,
                  "Refused while the channel is open, as they address the next open: " + joined(chosen.refused) +
                      ". Give the object its address as arguments instead: channel=N, hubport=N, serialnumber=N, "
                      "remote=1, local=1.",
                  width);
        y = m.bottom() + 6;
    }
    if (!chosen.without_example.empty()) {
        m.comment(LEFT, y, "Described in [pd reference], without a box here: " + joined(chosen.without_example) + ".",
                  width);
        y = m.bottom() + 6;
    }
    int x = LEFT;
    y += 14;
    std::vector<int> boxes = staircase(m, c, probed, x, y, "Messages of " + c.name, chosen.more_own);
    std::vector<int> common = staircase(m, c, probed, x, y, "Messages every channel object takes", chosen.more_common);
    boxes.insert(boxes.end(), common.begin(), common.end());
    int out = m.object(LEFT, y + 14, "outlet");
    for (int box : boxes)
        m.connect(box, 0, out, 0);
    return m;
}

// A display box for the messages `from` sends out of `outlet`: their atoms, through
// [list prepend set] and [list trim]; `lines` of room for the longest. With `send`, the
// [list trim] also sends them there, from a box between it and the display.
void display(Canvas &p, int x, int y, int from, int outlet, int width, int lines, const std::string &send = "")
{
    int prepend = p.object(x, y, "list prepend set");
    int trim = p.object(x + 140, y, "list trim");
    int shown = p.message(x, y + (send.empty() ? ROW : 2 * ROW), "", width, lines);
    p.connect(from, outlet, prepend, 0);
    p.connect(prepend, 0, trim, 0);
    p.connect(trim, 0, shown, 0);
    if (!send.empty())
        p.connect(trim, 0, p.object(x + 140, y + ROW, "s " + send), 0);
}

// The left edge of outlet `index` of `count` on a one-line box of `text` at x, as Pure Data
// draws it: the first at the box's left edge, the last at its right edge, the others between.
int outlet_x(int x, const std::string &text, int index, int count)
{
    int width = std::max(static_cast<int>(text.size()), 3) * GLYPH_WIDTH + 4;
    return count > 1 ? x + (width - 7) * index / (count - 1) : x;
}

// How far right of a cord a box keeps, so that the cord runs clear of it.
constexpr int CORD_CLEARANCE = 12;

// The outputs of a box's outlets, right to left: the rightmost outlet's output highest, each next
// one lower, under its outlet where it fits, else as far left as the cords of the outlets left of
// it allow. So every cord drops to its box beside, never through, the outputs above it.
struct Output {
    int outlet;
    int width;                           // px of the boxes under the outlet
    std::function<int(int x, int y)> place;  // places them at (x, y); returns their bottom
};

int outputs_down(int x, const std::string &text, int count, std::vector<Output> outputs, int y, int limit)
{
    std::sort(outputs.begin(), outputs.end(), [](const Output &a, const Output &b) { return a.outlet > b.outlet; });
    for (const Output &o : outputs) {
        int left = o.outlet > 0 ? outlet_x(x, text, o.outlet - 1, count) + CORD_CLEARANCE : x;
        int at = std::max(left, std::min(outlet_x(x, text, o.outlet, count), limit - o.width));
        y = o.place(at, y) + 15;
    }
    return y;
}

// A label of the boxes at (x, y) that end at `right`: beside them in the column of labels when
// there is room, else under them. Returns the bottom of both.
int label(Canvas &p, int x, int y, int right, int bottom, const std::string &text, int limit)
{
    int beside = std::max(LABEL_X, right + 7);
    int characters = std::min(LABEL_WIDTH, (limit - beside - BOX_PADDING) / GLYPH_WIDTH);
    if (characters >= 24) {
        p.comment(beside, y, text, characters);
        return std::max(bottom, Canvas::room(beside, y, text, characters).bottom());
    }
    characters = std::min(LABEL_WIDTH, (limit - x - BOX_PADDING) / GLYPH_WIDTH);
    p.comment(x, bottom + 4, text, characters);
    return Canvas::room(x, bottom + 4, text, characters).bottom();
}

}  // namespace

bool write_help(const std::string &path, const ClassModel &c, const Probe &probed,
                const std::vector<std::string> &related, const std::string &version)
{
    const std::string &name = c.name;
    const int limit = WINDOW_WIDTH - 20;
    Choice chosen = choose(c, probed);
    bool sound = true;
    for (const auto *texts : {&chosen.key, &chosen.more_own, &chosen.more_common})
        for (const std::string &problem : misnamed(c, *texts)) {
            std::fprintf(stderr, "%s-help.pd: %s\n", name.c_str(), problem.c_str());
            sound = false;
        }
    if (!sound)
        return false;
    auto serial = probed.values.find("getDeviceSerialNumber");
    std::string serial_number = serial == probed.values.end() ? "N" : serial->second;
    Canvas p;

    std::string title = name + " - " + c.digest;
    p.comment(LEFT, 12, title, static_cast<int>(title.size()));
    int reference_x = std::max(p.right() + 30, limit - 180);
    p.subpatch(reference_x, 12, "reference", reference_canvas(c, serial_number), 720);
    p.comment(p.right() + 10, 12, "<= click", 8);
    p.rule(10, 45, WINDOW_WIDTH - 30);
    p.comment(LEFT, 55, c.description, TEXT_WIDTH);
    int y = p.bottom() + 15;
    if (c.channel) {
        p.object(LEFT, y, "kvsim live");
        p.comment(LEFT + 110, y,
                  "[kvsim live] switches the simulated device library live: its devices attach to every open channel "
                  "and stream data events, so that this patch works without hardware (see its help). With the real "
                  "device library it is not needed: it says so and does nothing.",
                  TEXT_WIDTH - 16);
        y = p.bottom() + 15;
        p.comment(LEFT, y,
                  "Click a message box, or drag a number box or click a toggle to set what its box sends. A getter's answer shows in \"last answer\" below. After start the data events "
                  "show in their boxes until stop. [pd more-messages] holds every other message.",
                  TEXT_WIDTH);
        p.comment(LEFT, p.bottom() + 6, kelvane_model::when_reports_leave(c, "Pure Data's scheduler"), TEXT_WIDTH);
    } else {
        p.comment(LEFT, y, "Click a message box: each says what it did in the Pd window.", TEXT_WIDTH);
    }
    y = p.bottom() + 12;

    if (c.has_secrets()) {  // the catalogue writes no password into a patch
        p.comment(LEFT, y,
                  "Pure Data has no quotes: a box holding \"\" sends those two characters as the password. [symbol( "
                  "gives the empty symbol, a server without a password, through [list prepend] and [list trim]. To give a "
                  "password, write it after symbol in that box.",
                  TEXT_WIDTH);
        y = p.bottom() + 12;
    }

    // The messages to click, then [pd more-messages], down a staircase to the object at its foot.
    std::vector<int> senders;
    std::vector<std::string> clicked;
    if (c.channel)
        clicked = {"start", "stop"};
    clicked.insert(clicked.end(), chosen.key.begin(), chosen.key.end());
    int x = LEFT;
    for (const std::string &text : clicked) {
        senders.push_back(sender(p, c, probed, x, y, text));
        y += 4;
        x += STEP;
    }
    int more = -1;
    if (!chosen.more_own.empty() || !chosen.more_common.empty()) {
        more = p.subpatch(x, y, "more-messages", more_canvas(c, probed, chosen), 1000);
        senders.push_back(more);
        y = Canvas::room(x, y, "pd more-messages").bottom() + 4;
    }
    y += 20;

    int object = p.object(LEFT, y, name);
    for (int sender : senders)
        p.connect(sender, 0, object, 0);
    int object_right = Canvas::room(LEFT, y, name).right();
    if (c.channel)
        p.comment(object_right + 30, y,
                  "Without addressing the object opens any channel of its class. channel=N, hubport=N and "
                  "serialnumber=N narrow it: [" + name + " serialnumber=" + serial_number +
                      " channel=0] opens channel 0 of that device only.",
                  std::min(70, (limit - object_right - 30 - BOX_PADDING) / GLYPH_WIDTH));
    else
        p.comment(object_right + 30, y, assist(c.outlet_texts, 0, "Nothing is sent out") + ".",
                  std::min(70, (limit - object_right - 30 - BOX_PADDING) / GLYPH_WIDTH));
    y = p.bottom() + 20;

    if (c.channel) {
        // [route attach detach] under the object, the error events beside it: under the comment
        // beside the object. The third outlet of [route attach detach] takes the data events and
        // the answers, each outlet's boxes under it, the rightmost highest (outputs_down); its
        // attach and detach go to the status box under all of them, left of those cords.
        const int display_width = Canvas::room(0, 0, "", 40).width;
        const std::string route_text = "route attach detach";
        int route = p.object(LEFT, y, route_text);
        p.connect(object, 0, route, 0);
        int below = Canvas::room(LEFT, y, route_text).bottom();
        if (c.outlets > 1) {
            int x = std::max(outlet_x(LEFT, name, 1, c.outlets), Canvas::room(LEFT, y, route_text).right() + 10);
            display(p, x, y, object, 1, 40, 2);
            below = label(p, x, y, x + display_width, Canvas::room(x, y + ROW, "", 40, 2).bottom(),
                          "outlet 1: " + assist(c.outlet_texts, 1, "errorevent CODE TEXT"), limit);
        }
        y = below + 15;
        const int status_x = LEFT + 110;  // [set detached] and the status box's comment
        // The events (or the answers) hang right of the cord from the second outlet to [set detached].
        const int events_left = status_x + 3 + CORD_CLEARANCE;

        // The answers: whatever is neither an attach, a detach nor a data event.
        auto answers = [&](int from, int outlet) {
            return Output{outlet, display_width, [&, from, outlet](int x, int top) {
                              display(p, x, top, from, outlet, 40, 3, more >= 0 ? ANSWERS : "");
                              int bottom = Canvas::room(x, top + (more >= 0 ? 2 : 1) * ROW, "", 40, 3).bottom();
                              return label(p, x, top, x + display_width, bottom,
                                           "last answer: the getter's name without get, then its value "
                                           "(\"dataInterval 250\")",
                                           limit);
                          }};
        };
        int events_bottom;
        if (!c.events.empty()) {
            std::string events_text = "route";
            for (const Event &e : c.events)
                events_text += " " + e.selector;
            int count = static_cast<int>(c.events.size()) + 1;
            std::vector<Output> from_events;
            int events = -1;
            for (size_t i = 0; i < c.events.size(); ++i) {
                const Event &e = c.events[i];
                std::string text = e.selector + ": " + first_sentence(e.description);
                int outlet = static_cast<int>(i);
                if (e.atoms.size() == 1 && e.atoms[0] != A_SYM) {
                    int width = Canvas::room(0, 0, "", 10).width;
                    from_events.push_back({outlet, width, [&, outlet, text, width](int x, int top) {
                                               p.connect(events, outlet, p.number(x, top, 10), 0);
                                               return label(p, x, top, x + width, top + LINE_HEIGHT + BOX_MARGIN,
                                                            text, limit);
                                           }});
                } else {
                    // Room for every atom: a number takes up to 12 characters as Pure Data prints it.
                    int lines = std::max(1, (static_cast<int>(e.atoms.size()) * 12 + 39) / 40);
                    from_events.push_back({outlet, display_width, [&, outlet, text, lines](int x, int top) {
                                               display(p, x, top, events, outlet, 40, lines);
                                               int bottom = Canvas::room(x, top + ROW, "", 40, lines).bottom();
                                               return label(p, x, top, x + display_width, bottom, text, limit);
                                           }});
                }
            }
            // The events' [route] under the third outlet, or left of it as far as the answers'
            // display, right of its last cord but one, needs.
            int fits = limit - display_width - CORD_CLEARANCE - outlet_x(0, events_text, count - 2, count);
            int events_x = std::max(events_left, std::min(outlet_x(LEFT, route_text, 2, 3), fits));
            events = p.object(events_x, y, events_text);
            p.connect(route, 2, events, 0);
            from_events.push_back(answers(events, count - 1));
            events_bottom = outputs_down(events_x, events_text, count, from_events,
                                         Canvas::room(events_x, y, events_text).bottom() + 15, limit);
        } else {
            int x = std::max(events_left, std::min(outlet_x(LEFT, route_text, 2, 3), limit - display_width));
            events_bottom = answers(route, 2).place(x, y) + 15;
        }
        y = events_bottom + 5;
        int attached = p.message(LEFT, y, "set attached");
        int detached = p.message(status_x, y, "set detached");
        int status = p.message(LEFT, y + ROW, "", 10, 1);
        p.connect(route, 0, attached, 0);
        p.connect(route, 1, detached, 0);
        p.connect(attached, 0, status, 0);
        p.connect(detached, 0, status, 0);
        p.comment(status_x, y + ROW, "the device: attach, detach", 26);
        y = p.bottom() + 20;
    }

    // See also, and the library's META. A box of another class would open a channel of it, held
    // while this help is open: each entry is a message box that opens that class's help instead,
    // "pd open NAME-help.pd DIR" with DIR this patch's own folder, as [pdcontrol] gives it.
    p.rule(10, y, WINDOW_WIDTH - 30);
    y += 12;
    p.comment(LEFT, y, "see also:", 9);
    p.subpatch(limit - 80, y, "META", meta_canvas(c, version), 560);
    std::vector<std::string> others = related;
    if (c.channel)
        others.push_back("kvsim");
    // A staircase, each box 10 px right of the one above: every cord runs down-left to
    // [list append], left of the boxes below its own.
    std::vector<int> openers;
    x = LEFT + 90;
    int row = y, right = x;
    for (const std::string &other : others) {
        std::string text = "open " + other + "-help.pd";
        openers.push_back(p.message(x, row, text));
        Rect room = Canvas::room(x, row, text);
        right = std::max(right, room.right());
        row = room.bottom() + 7;
        x += 10;
    }
    // The folder, right of the staircase; [pdcontrol] below its last box, so that its cord to
    // [list append] passes under them.
    int folder_y = std::max(y + 2 * ROW, row);
    int loadbang = p.object(right + 20, folder_y - 2 * ROW, "loadbang");
    int dir = p.message(right + 20, folder_y - ROW, "dir 0");
    int folder = p.object(right + 20, folder_y, "pdcontrol");
    p.connect(loadbang, 0, dir, 0);
    p.connect(dir, 0, folder, 0);
    y = p.bottom() + 15;
    int append = p.object(LEFT, y, "list append");
    int trim = p.object(LEFT, y + ROW, "list trim");
    int send = p.object(LEFT, y + 2 * ROW, "s pd");
    for (int opener : openers)
        p.connect(opener, 0, append, 0);
    p.connect(folder, 0, append, 1);
    p.connect(append, 0, trim, 0);
    p.connect(trim, 0, send, 0);
    int note_x = Canvas::room(LEFT, y, "list append").right() + 30;
    p.comment(note_x, y + ROW,
              "Click a box to open that object's help. The object is not made here: a channel object opens its "
              "device channel as soon as it is made.",
              (limit - note_x - BOX_PADDING) / GLYPH_WIDTH);

    for (const std::string &problem : p.problems())
        std::fprintf(stderr, "%s-help.pd: %s\n", name.c_str(), problem.c_str());
    if (!p.problems().empty())
        return false;
    if (!p.write(path, WINDOW_WIDTH)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace kelvane_pd
