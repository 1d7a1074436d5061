// The help patch of an external, laid out as the host's own help patches are: tabs by purpose,
// the object made without addressing, and what it answers shown in the patch.
//
// Every tab has the same shape, chosen so that no cord can cross a box:
//   - its message boxes in a staircase, each a little right of the one above, with what it does
//     in a comment to its right: a box's cord runs down-left to the object's inlet, left of every
//     box below it;
//   - the object at the left under them, both outlets into one [route] of the tab's replies and
//     events;
//   - each route outlet straight down to its display, the displays again in a staircase (down and
//     right), each named by a comment to its left. What the route does not name (the other tabs'
//     replies) is theirs to show; attach, detach and errorevent go to a message box of their own
//     under the others, so that nothing is shown only in the console.
#include "docs.h"
#include "patch_writer.h"
#include "patcher.h"
#include "player.h"
#include "text_metrics.h"

#include <maxapi.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

namespace kelvane_docs {

namespace {

using nlohmann::json;

std::string first_word(const std::string &text) { return text.substr(0, text.find(' ')); }

// The first sentence of a text.
std::string first_sentence(const std::string &text)
{
    size_t end = text.find(". ");
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

// A text ending as a sentence does.
std::string sentence(std::string text)
{
    if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?')
        text += '.';
    return text;
}

enum class Shown { Number, Flonum, Message };

struct Display {
    std::string selector;  // as the route takes it
    std::string label;
    Shown kind;
    double width = 0;  // a message box's, for its longest text; 0: VALUE_WIDTH
    std::string caused_by;  // a data event that only another tab's message causes: that message
};

// A control a user clicks or drags, feeding a setter's "$1" message box; or a text a user edits,
// made one symbol and put after the message's other words.
enum class Control { None, Number, Flonum, Toggle, Menu, Text };

struct Row {
    std::string box;               // a message box's text; empty: a comment row
    Control control = Control::None;
    std::vector<std::string> items;  // a menu's; a text field's text
    double minimum = 0, maximum = 0;  // a number box's range, when it has one
    bool ranged = false;
    std::string note;              // the comment beside the box, or the comment row's text
    std::string expected_failure;  // codes its click is expected to cause
    std::string possible_failure;  // codes its click may cause, as the world goes (a fix, a tag)
    std::vector<Display> displays;
    bool optional = false;  // a first tab's row it may leave out to fit its screen
};

// A row of text alone.
Row note_row(std::string text)
{
    Row r;
    r.note = std::move(text);
    return r;
}

struct Section {
    std::string name;
    std::string title;
    std::vector<Row> rows;
    // Replies routed to a display each (the first tab, the events); else shown in one message
    // box, the last one with its selector, so that a tab of many getters holds twice the rows.
    bool routed = false;
};

// ---- Layout ---------------------------------------------------------------------------------

constexpr double MARGIN = 20, RIGHT_EDGE = 780, BOTTOM_EDGE = 590;
constexpr double STAIR_STEP = 10, ROW_GAP = 4, DISPLAY_STEP = 28, NUMBER_WIDTH = 90;
constexpr double VALUE_WIDTH = 120, OTHER_WIDTH = 400, WIDE_DISPLAY = 300, WIDEST_DISPLAY = 620;

double width_of(const Display &d) { return d.width > 0 ? d.width : VALUE_WIDTH; }

// A tab's boxes and cords, as they are written.
using Tab = PatchWriter;

double label_width(const std::string &label) { return std::ceil(text_width(label)) + 2 * BOX_TEXT_PADDING + 2; }

// Where a tab's messages go. A help patch makes its object once, on its first tab, as a patch
// with one device would: the other tabs send to it and hear from it through send and receive.
enum class Role { Alone, HoldsObject, SendsToObject };
// The names are the class's own: send and receive names are global to the host, and a help
// patch is open once.
std::string to_object(const ClassModel &c) { return c.name + "-help-in"; }
std::string from_object(const ClassModel &c) { return c.name + "-help-out"; }

// The title header every tab starts with: the object's name, what it is, what the tab is about.
double header(Tab &t, const ClassModel &c, const std::string &title)
{
    double y = 10;
    y += t.comment(c.name, MARGIN, y, RIGHT_EDGE - MARGIN);
    y += t.comment(sentence(c.digest), MARGIN, y, RIGHT_EDGE - MARGIN) + 6;
    return y + t.comment(title, MARGIN, y, RIGHT_EDGE - MARGIN) + 12;
}

// How wide a display must be for the longest text of `atoms`: a float as the host shows it at
// its longest, a long of 32 bits, a symbol as long as the longest name the library gives.
double atoms_width(const std::vector<short> &atoms)
{
    std::string widest;
    for (short type : atoms)
        if (type != A_FLOAT && type != A_LONG && type != A_SYM)
            return WIDEST_DISPLAY;  // a list of any length
    for (short type : atoms)
        widest += (widest.empty() ? "" : " ") + std::string(type == A_FLOAT ? "-0.0088888" : type == A_LONG ? "-2147483648" : "RFID_PROTOCOL_EM4100");
    return box_width(widest);
}

Tab lay_out(const ClassModel &c, const std::string &title, const std::vector<Row> &rows, bool routed, Role role)
{
    Tab t;
    double y = header(t, c, title);
    std::vector<std::string> clicked;
    auto beside = [&](const std::string &note, double x, double w, double row_y) {
        return t.comment(note, x + w + 10, row_y, std::max(160.0, RIGHT_EDGE - (x + w + 10)));
    };
    if (role == Role::HoldsObject) {  // the other tabs' messages come in first, at the top of the staircase
        std::string text = "r " + to_object(c);
        double w = box_width(text);
        clicked.push_back(t.add("newobj", text, {MARGIN, y, w, ONE_LINE_BOX_HEIGHT}, 0, 1));
        y += std::max<double>(ONE_LINE_BOX_HEIGHT, beside("What the other tabs send to the object.", MARGIN, w, y)) + ROW_GAP;
    }
    for (const Row &row : rows) {
        double x = MARGIN + STAIR_STEP * static_cast<double>(clicked.size());
        if (row.box.empty()) {
            y += t.comment(row.note, x, y, RIGHT_EDGE - x) + ROW_GAP;
            continue;
        }
        if (row.control == Control::Text) {
            // The text, [tosymbol] and [prepend MESSAGE ...] straight down; the prepend's cord
            // goes to the object as a clicked box's does.
            double w = box_width(row.items.at(0));
            std::string text = t.add("message", row.items[0], {x, y, w, ONE_LINE_BOX_HEIGHT}, 2, 1);
            double noted = row.note.empty() ? 0 : beside(row.note, x, w, y);
            double y2 = y + ONE_LINE_BOX_HEIGHT + ROW_GAP, y3 = y2 + ONE_LINE_BOX_HEIGHT + ROW_GAP;
            std::string symbol = t.add("newobj", "tosymbol", {x, y2, static_cast<double>(box_width("tosymbol")), ONE_LINE_BOX_HEIGHT}, 1, 1);
            std::string prepend_text = "prepend " + row.box;
            std::string prepend = t.add("newobj", prepend_text, {x, y3, static_cast<double>(box_width(prepend_text)), ONE_LINE_BOX_HEIGHT}, 2, 1);
            t.connect(text, 0, symbol, 0);
            t.connect(symbol, 0, prepend, 0);
            clicked.push_back(prepend);
            y = std::max(y3 + ONE_LINE_BOX_HEIGHT, y + noted) + ROW_GAP;
            continue;
        }
        if (row.control != Control::None) {
            // The control above its "$1" box, whose cord to the object passes left of the boxes below.
            json attributes = json::object();
            double cw = NUMBER_WIDTH;
            const char *maxclass = "number";
            int outlets = 2;
            if (row.control == Control::Flonum)
                maxclass = "flonum";
            if (row.control == Control::Toggle) {
                maxclass = "toggle";
                cw = ONE_LINE_BOX_HEIGHT;
                outlets = 1;
            }
            if (row.control == Control::Menu) {
                maxclass = "umenu";
                outlets = 3;
                json items = json::array();
                cw = 0;
                for (const std::string &item : row.items) {
                    if (!items.empty())
                        items.push_back(",");
                    items.push_back(item);
                    cw = std::max<double>(cw, box_width(item) + 24);
                }
                attributes["items"] = items;
            }
            if (row.ranged) {
                attributes["minimum"] = row.minimum;
                attributes["maximum"] = row.maximum;
            }
            std::string control = t.add(maxclass, "", {x, y, cw, ONE_LINE_BOX_HEIGHT}, 1, outlets, attributes);
            double w = box_width(row.box);
            std::string setter = t.add("message", row.box, {x, y + ONE_LINE_BOX_HEIGHT + ROW_GAP, w, ONE_LINE_BOX_HEIGHT}, 2, 1);
            t.connect(control, row.control == Control::Menu ? 1 : 0, setter, 0);  // a menu's item text, else the value
            double noted = row.note.empty() ? 0 : beside(row.note, std::max(x + cw, x + w) - w, w, y);
            clicked.push_back(setter);
            y += std::max(2 * ONE_LINE_BOX_HEIGHT + ROW_GAP, noted) + ROW_GAP;
            continue;
        }
        double w = box_width(row.box);
        json extra = json::object();
        if (!row.expected_failure.empty())
            extra[EXPECTED_FAILURE_ATTRIBUTE] = row.expected_failure;
        if (!row.possible_failure.empty())
            extra[POSSIBLE_FAILURE_ATTRIBUTE] = row.possible_failure;
        clicked.push_back(t.add("message", row.box, {x, y, w, ONE_LINE_BOX_HEIGHT}, 2, 1, extra));
        double h = ONE_LINE_BOX_HEIGHT;
        if (!row.note.empty())
            h = std::max(h, beside(row.note, x, w, y));
        y += h + ROW_GAP;
    }
    double object_y = y + 8;
    // What the clicks go to, and what the displays hear from: the object, or on the other tabs a
    // send to it and a receive from it.
    std::string source;
    int source_outlets = c.outlets;
    PatchRect object_rect{MARGIN, object_y, 0, ONE_LINE_BOX_HEIGHT};
    if (role == Role::SendsToObject) {  // [s] to the object and [r] from it side by side
        std::string text = "s " + to_object(c);
        object_rect.w = box_width(text);
        std::string send = t.add("newobj", text, object_rect, 1, 0);
        for (const std::string &id : clicked)
            t.connect(id, 0, send, 0);
        if (c.outlets == 0) {
            beside("To the object on the first tab.", MARGIN, object_rect.w, object_y);
            return t;
        }
        text = "r " + from_object(c);
        object_rect = {MARGIN + object_rect.w + 12, object_y, static_cast<double>(box_width(text)), ONE_LINE_BOX_HEIGHT};
        source = t.add("newobj", text, object_rect, 0, 1);
        beside("To and from the object on the first tab.", object_rect.x, object_rect.w, object_y);
        source_outlets = 1;
    } else {
        object_rect.w = box_width(c.name);
        source = t.add("newobj", c.name, object_rect, 1, c.outlets);
        for (const std::string &id : clicked)
            t.connect(id, 0, source, 0);
        if (c.outlets == 0)
            return t;
    }
    std::string forward_text = "s " + from_object(c);
    double forward_w = box_width(forward_text);
    // The object's outlets also go on to the other tabs, by a send at the left of the route's row
    // (or right of the one display): their cords pass above every box of that row.
    auto forward = [&](PatchRect r) {
        std::string send = t.add("newobj", forward_text, r, 1, 0);
        for (int i = 0; i < c.outlets; ++i)
            t.connect(source, i, send, 0);
    };
    if (!routed) {  // the replies to this tab's getters, through [prepend set], into the one display
        if (role == Role::HoldsObject)
            throw std::logic_error("the tab holding the object routes its replies");
        std::vector<std::string> replies;
        for (const Row &row : rows)
            for (const Display &d : row.displays)
                if (std::find(replies.begin(), replies.end(), d.selector) == replies.end())
                    replies.push_back(d.selector);
        if (replies.empty())
            return t;
        // Data events, attach and the other tabs' replies go by: this display answers this tab.
        std::string pass_text = "routepass";
        for (const std::string &r : replies)
            pass_text += " " + r;
        const int n = static_cast<int>(replies.size());
        double pass_y = object_y + 40;
        PatchRect pass_rect{MARGIN, pass_y, std::max<double>(box_width(pass_text), PORT_WIDTH * 2.0 * (n + 1)), ONE_LINE_BOX_HEIGHT};
        std::string pass = t.add("newobj", pass_text, pass_rect, 2, n + 1);
        for (int i = 0; i < source_outlets; ++i)
            t.connect(source, i, pass, 0);
        double prepend_y = pass_y + 40;
        PatchRect prepend_rect{MARGIN, prepend_y, static_cast<double>(box_width("prepend set")), ONE_LINE_BOX_HEIGHT};
        std::string prepend = t.add("newobj", "prepend set", prepend_rect, 2, 1);
        t.comment("The last reply to this tab's messages, with its selector:", prepend_rect.x + prepend_rect.w + 10,
                  prepend_y, 360);
        std::string shown = t.add("message", "", {MARGIN, prepend_y + 36, RIGHT_EDGE - MARGIN, ONE_LINE_BOX_HEIGHT}, 2, 1);
        for (int i = 0; i < n; ++i)
            t.connect(pass, i, prepend, 0);
        t.connect(prepend, 0, shown, 0);
        return t;
    }
    std::vector<Display> displays;
    std::set<std::string> seen;
    for (const Row &row : rows)
        for (const Display &d : row.displays)
            if (seen.insert(d.selector).second)
                displays.push_back(d);
    // The widest displays take the route's last outlets, so that they reach left over nothing.
    std::stable_sort(displays.begin(), displays.end(), [](const Display &a, const Display &b) { return width_of(a) < width_of(b); });
    const size_t n = displays.size();
    double route_y = object_y + 34;
    // A display too wide for its label at its left has it above.
    auto label_above = [&](size_t k) { return width_of(displays[k]) > WIDE_DISPLAY; };
    auto extension = [&](size_t k) {  // how far a display reaches left of its outlet
        return displays[k].kind == Shown::Message ? width_of(displays[k]) - PORT_WIDTH : 0.0;
    };
    // The route's last outlet, with what it does not name, goes nowhere: the other tabs' replies
    // are theirs to show.
    std::string route_text = "route";
    double spacing = PORT_WIDTH * 2;
    for (size_t k = 0; k < n; ++k) {
        route_text += " " + displays[k].selector;
        if (displays[k].kind != Shown::Message)
            spacing = std::max(spacing, NUMBER_WIDTH + 6);
    }
    double route_w = std::max(static_cast<double>(box_width(route_text)), spacing * static_cast<double>(n) + PORT_WIDTH);
    double step = n ? (route_w - PORT_WIDTH) / static_cast<double>(n) : 0;
    double route_x = role == Role::HoldsObject ? MARGIN + forward_w + 12 : MARGIN;
    for (size_t k = 0; k < n; ++k)
        route_x = std::max(route_x, MARGIN + (label_above(k) ? 0 : label_width(displays[k].label) + 6) + extension(k) -
                                        step * static_cast<double>(k));
    PatchRect route_rect{route_x, route_y, route_w, ONE_LINE_BOX_HEIGHT};
    std::string route;
    if (n) {
        route = t.add("newobj", route_text, route_rect, 2, static_cast<int>(n) + 1);
        for (int i = 0; i < source_outlets; ++i)
            t.connect(source, i, route, 0);
    }
    if (role == Role::HoldsObject)
        forward({MARGIN, route_y, forward_w, ONE_LINE_BOX_HEIGHT});
    double dy = route_y + 40;
    double last_right = 0, last_y = dy;  // the last display's right edge and row
    for (size_t k = 0; k < n; ++k) {
        const Display &d = displays[k];
        double outlet_x = port_left(route_rect, static_cast<int>(k), static_cast<int>(n) + 1);
        if (label_above(k))
            dy += ONE_LINE_BOX_HEIGHT - 6;
        PatchRect r{outlet_x, dy, NUMBER_WIDTH, ONE_LINE_BOX_HEIGHT};
        json marked = json::object();
        if (!d.caused_by.empty())
            marked[EVENT_CAUSED_ELSEWHERE_ATTRIBUTE] = d.caused_by;
        std::string shown;
        if (d.kind == Shown::Message) {
            r.w = width_of(d);
            if (r.w >= WIDEST_DISPLAY) {  // a list of any length: room for a second line
                r.h = box_height(2);
                dy += r.h - ONE_LINE_BOX_HEIGHT;
            }
            r.x = outlet_x + PORT_WIDTH - r.w;
            shown = t.add("message", "", r, 2, 1, marked);
            t.connect(route, static_cast<int>(k), shown, 1);  // the right inlet sets what it shows
        } else {
            shown = t.add(d.kind == Shown::Number ? "number" : "flonum", "", r, 1, 2, marked);
            t.connect(route, static_cast<int>(k), shown, 0);
        }
        double lw = label_width(d.label);
        if (label_above(k))
            t.comment(d.label, r.x, r.y - ONE_LINE_BOX_HEIGHT + 2, lw);
        else
            t.comment(d.label, r.x - 6 - lw, dy, lw);
        last_right = std::max(r.x + r.w, outlet_x + PORT_WIDTH);
        last_y = r.y;
        dy += DISPLAY_STEP;
    }
    // What the device says of itself (attach, detach, its errors), heard from the send every tab
    // hears from, below the other displays.
    std::string status_text = "routepass attach detach";
    if (c.outlets > 1)
        status_text += " errorevent";
    const int status_count = c.outlets > 1 ? 3 : 2;
    const std::string label = c.outlets > 1 ? "attach, detach, errors" : "attach, detach";
    double lw = label_width(label);
    std::string hear_text = "r " + from_object(c);
    PatchRect hear_rect{0, dy, static_cast<double>(box_width(hear_text)), ONE_LINE_BOX_HEIGHT};
    PatchRect pass_rect{0, 0, static_cast<double>(box_width(status_text)), ONE_LINE_BOX_HEIGHT};
    // The receive on the last display's row, right of it and of every route cord, where there is room.
    double beside_x = std::max(last_right, route_rect.x + route_rect.w) + 12;
    bool by_last = n && beside_x + hear_rect.w <= RIGHT_EDGE;
    if (by_last)
        hear_rect.y = last_y;
    pass_rect.y = hear_rect.y + ONE_LINE_BOX_HEIGHT + ROW_GAP;
    PatchRect shown_rect{MARGIN + lw + 6, pass_rect.y + ONE_LINE_BOX_HEIGHT + ROW_GAP, OTHER_WIDTH, ONE_LINE_BOX_HEIGHT};
    // Its last named outlet right above the display's right inlet: the cords fan in from the left.
    double last_outlet = port_left(pass_rect, status_count - 1, status_count + 1) - pass_rect.x;
    pass_rect.x = shown_rect.x + shown_rect.w - PORT_WIDTH - last_outlet;
    if (by_last && pass_rect.x < beside_x) {  // under the receive, as far as the right edge lets it
        pass_rect.x = std::min(beside_x, RIGHT_EDGE - pass_rect.w);
        shown_rect.x = pass_rect.x + last_outlet + PORT_WIDTH - shown_rect.w;
    }
    hear_rect.x = by_last ? beside_x : pass_rect.x;
    std::string hear = t.add("newobj", hear_text, hear_rect, 0, 1);
    std::string pass = t.add("newobj", status_text, pass_rect, 2, status_count + 1);
    std::string shown = t.add("message", "", shown_rect, 2, 1);
    t.connect(hear, 0, pass, 0);
    for (int i = 0; i < status_count; ++i)
        t.connect(pass, i, shown, 1);
    t.comment(label, MARGIN, shown_rect.y, lw);
    return t;
}

bool fits(const Tab &t) { return t.right <= RIGHT_EDGE + MARGIN && t.bottom <= BOTTOM_EDGE; }

json tab_patcher(const Tab &t)
{
    return {{"fileversion", 1}, {"appversion", appversion()}, {"classnamespace", "box"},
            {"rect", {0, 26, TAB_MAX_WIDTH, TAB_MAX_HEIGHT}}, {"showontab", 1},
            {"boxes", t.boxes}, {"lines", t.lines}};
}

// ---- What each tab holds ----------------------------------------------------------------------

// The setters that put a device to work, in the order they are needed: an output's state, a
// motor's velocity, a stepper engaged and then sent somewhere.
std::vector<const char *> main_setters(const ClassModel &c)
{
    static const std::map<std::string, std::vector<const char *>> setters = {
        {"KelvaneDCMotor", {"setTargetVelocity"}},
        {"KelvaneBLDCMotor", {"setTargetVelocity"}},
        {"KelvaneStepper", {"setEngaged", "setTargetPosition"}},
        {"KelvaneDigitalOutput", {"setState"}},
        {"KelvaneVoltageOutput", {"setVoltage"}},
        {"KelvanePowerGuard", {"setPowerEnabled"}},
    };
    auto found = setters.find(c.name);
    return found == setters.end() ? std::vector<const char *>{} : found->second;
}

// Data events a device sends only once another tab's setting asks for them (a sensor type other
// than the raw value, a braking strength): the message that does.
std::string caused_by(const std::string &event)
{
    static const std::map<std::string, std::string> setting = {
        {"brakingStrengthChange", "setTargetBrakingStrength"},
        {"sensorChange", "setSensorType"},
    };
    auto found = setting.find(event);
    return found == setting.end() ? std::string() : found->second;
}

// Actions that show a device at work, on the first tab after start.
std::vector<const char *> main_actions(const ClassModel &c)
{
    if (c.name == "KelvaneLCD")
        return {"writeText", "drawLine", "drawRect"};
    return {};
}

struct Writer {
    const ClassModel &c;
    const Probe &probed;

    const Message *message(const std::string &name) const
    {
        for (const Message &m : c.common)
            if (m.name == name)
                return &m;
        for (const Message &m : c.own)
            if (m.name == name)
                return &m;
        return nullptr;
    }

    Shown shown_for(const Message &m) const
    {
        auto found = probed.values.find(m.name);
        if (!m.is_getter() || found == probed.values.end())
            return Shown::Message;
        const std::string &v = found->second;
        char *end = nullptr;
        std::strtoll(v.c_str(), &end, 10);
        if (end && *end == '\0')
            return Shown::Number;
        std::strtod(v.c_str(), &end);
        return end && *end == '\0' ? Shown::Flonum : Shown::Message;
    }

    // A row for an example text (its first word names the message).
    Row row(const std::string &text) const
    {
        Row r;
        r.box = text;
        const Message *m = message(first_word(text));
        if (!m)
            return r;
        r.note = first_sentence(m->description);
        for (const kelvane_model::Argument &a : m->arguments)
            if (!a.enum_names.empty() && a.enum_names.size() <= 6)
                r.note += " The " + a.name + " is " + accepted_names(a) + ".";
        if (m->answers()) {
            auto answered = probed.replies.find(m->name);
            std::string selector = answered != probed.replies.end() ? answered->second : kelvane_model::reply_selector(m->name);
            auto value = probed.values.find(m->name);
            // A getter of several values: as wide as a list.
            double w = value == probed.values.end() ? WIDEST_DISPLAY : std::max(VALUE_WIDTH, box_width(value->second) + 40.0);
            r.displays.push_back({selector, selector, shown_for(*m), w, {}});
        }
        auto refused = probed.refused_getters.find(m->name);
        if (refused != probed.refused_getters.end()) {
            std::string code = refused->second.substr(1, refused->second.find(')') - 1);
            if (m->network_only) {
                r.expected_failure = code;
                r.note += " A local channel answers " + refused->second + ": it is reached through no server.";
            } else {  // a freshly attached device refused it: it has nothing to report until the world gives it something
                r.possible_failure = code;
                r.note += " It answers " + refused->second + " until the device has something to report.";
            }
        }
        if (std::find(probed.refused_while_open.begin(), probed.refused_while_open.end(), m->name) !=
            probed.refused_while_open.end()) {
            r.expected_failure = "0x1";
            r.note += " Refused (0x1) while the channel is open.";
        }
        return r;
    }

    // A setter of one value, driven by the control that fits it: a menu of its enumeration's
    // names, a toggle for a switch, a number box in the device's limits. Any other keeps its example.
    Row controlled(const Message &m, const std::string &example) const
    {
        Row r = row(example);
        if (m.arguments.size() != 1 || m.types.size() != 1)
            return r;
        const kelvane_model::Argument &a = m.arguments[0];
        const std::optional<kelvane_model::ProbedRange> range = kelvane_model::probed_range(c, probed, m);
        if (!a.enum_names.empty() && a.enum_names.size() > 1) {
            r.control = Control::Menu;
            r.items = a.enum_names;
        } else if (m.types[0] == A_LONG && m.on_off) {
            r.control = Control::Toggle;
        } else if (m.types[0] == A_LONG || m.types[0] == A_FLOAT) {
            r.control = m.types[0] == A_LONG ? Control::Number : Control::Flonum;
            if (range) {
                r.ranged = true;
                r.minimum = range->lowest;
                r.maximum = range->highest;
            }
        } else {
            return r;
        }
        r.box = m.name + " $1";
        return r;
    }

    // A message whose last argument is a text, quoted in its example: the text in a message box
    // a user edits, made one symbol by [tosymbol] and put after the other words. Any other keeps
    // its example.
    Row text_field(const Message &m, const std::string &example) const
    {
        Row r = row(example);
        size_t open = example.find(" \"");
        if (m.arguments.empty() || m.arguments.back().type != A_SYM || !m.arguments.back().enum_names.empty() ||
            open == std::string::npos || example.back() != '"')
            return r;
        r.control = Control::Text;
        r.box = example.substr(0, open);
        r.items = {example.substr(open + 2, example.size() - open - 3)};
        r.note = "Edit this text (unlock the patch), then click it: [tosymbol] makes it one symbol, and " + m.name +
                 " shows it on the screen. " + r.note;
        return r;
    }

    std::vector<Row> rows(const std::vector<Message> &messages) const
    {
        std::vector<Row> out;
        for (const std::string &text : kelvane_model::examples_in_order(c, messages, probed))
            out.push_back(row(text));
        return out;
    }

    bool written(const Message &m) const
    {
        for (const kelvane_model::WrittenExample &e : kelvane_model::written_examples())
            if (e.external && c.name == e.external && first_word(e.text) == m.name)
                return true;
        return false;
    }

    bool refused(const Message &m) const
    {
        return probed.refused_getters.count(m.name) ||
               std::find(probed.refused_while_open.begin(), probed.refused_while_open.end(), m.name) !=
                   probed.refused_while_open.end();
    }

    std::vector<Section> sections() const
    {
        if (!c.channel)
            return device_server_sections();
        std::vector<Section> out;
        std::set<std::string> placed = {"start", "stop"};
        auto unplaced = [&](const std::vector<Message> &from, auto keep) {
            std::vector<Message> kept;
            for (const Message &m : from)
                if (!placed.count(m.name) && keep(m)) {
                    kept.push_back(m);
                    placed.insert(m.name);
                }
            return kept;
        };

        // The first tab: start and stop with the data events, and the class's chief values.
        Section basic{"basic", "Made without arguments, the object opens any channel of its class: it "
                               "sends attach when one is found, detach when it goes.", {}};
        Row start = row("start");
        for (const kelvane_model::Event &e : c.events) {
            Shown kind = e.atoms.size() == 1 && e.atoms[0] == A_LONG    ? Shown::Number
                         : e.atoms.size() == 1 && e.atoms[0] == A_FLOAT ? Shown::Flonum
                                                                        : Shown::Message;
            start.displays.push_back({e.selector, e.selector + " (event)", kind,
                                      std::clamp(atoms_width(e.atoms), VALUE_WIDTH, WIDEST_DISPLAY), caused_by(e.selector)});
        }
        start.note = c.events.empty() ? "Opens the channel's data flow (this object sends no data events)."
                                      : "Data events flow from start until stop.";
        basic.rows.push_back(start);
        // What makes the device do its work, one click or drag after start, its getter beside it.
        for (const char *name : main_setters(c)) {
            // The last one's getter shows where the work went; the others only prepare it.
            bool last = name == main_setters(c).back();
            const Message *m = message(name);
            std::string text;
            if (!m || !kelvane_model::example(c, *m, probed, text))
                continue;
            basic.rows.push_back(controlled(*m, text));
            placed.insert(m->name);
            if (const Message *getter = message(m->reads_back); last && getter && !placed.count(getter->name)) {
                basic.rows.push_back(row(getter->name));
                placed.insert(getter->name);
            }
        }
        // The display's work: a text, a line and a rectangle drawn on the screen.
        for (const char *name : main_actions(c))
            if (const Message *m = message(name)) {
                std::string text;
                if (kelvane_model::example(c, *m, probed, text)) {
                    basic.rows.push_back(text_field(*m, text));
                    placed.insert(m->name);
                }
            }
        // The chief values: those the data events carry first, then the class's other getters.
        std::vector<const Message *> chief;
        for (bool of_an_event : {true, false})
            for (const Message &m : c.own) {
                if (chief.size() >= (main_setters(c).empty() && main_actions(c).empty() ? 3u : 0u) || !m.is_getter() || m.is_limit() || refused(m) || written(m) || !probed.values.count(m.name) ||
                    m.name == "getDataInterval" || placed.count(m.name))
                    continue;
                std::string selector = kelvane_model::reply_selector(m.name);
                bool carried = std::any_of(c.events.begin(), c.events.end(), [&](const kelvane_model::Event &e) {
                    return e.selector.starts_with(selector);
                });
                if (carried == of_an_event) {
                    chief.push_back(&m);
                    placed.insert(m.name);
                }
            }
        for (const Message *m : chief) {
            basic.rows.push_back(row(m->name));
            basic.rows.back().optional = m != chief.front();
        }
        Row stop = row("stop");
        if (c.events.empty())
            stop.note = "Ends what start opened: this object sends no data events, so nothing stops arriving.";
        basic.rows.push_back(stop);
        basic.rows.push_back(note_row(kelvane_model::when_reports_leave(c, "the host's scheduler")));
        if (c.name == "KelvaneLCD")
            basic.rows.push_back(note_row("The screen is on the device: a patch cannot show it. Each drawing shows at "
                                          "once, as the object flushes after it (setAutoFlush 0 holds them for one "
                                          "flush); more drawing on the drawing tab."));
        basic.routed = true;
        out.push_back(basic);

        // Settings: each setter, then its getter to read the value back.
        Section settings{"settings", "Settings of the channel: each setter, then its getter to read the value back. "
                                     "The values are what a freshly attached device reports.", {}};
        const std::set<std::string> on_basic = placed;
        // The actions tab turns the RFID antenna off and on again around its write.
        if (c.name == "KelvaneRFID" && message("write"))
            placed.insert("setAntennaEnabled");
        auto place_setter = [&](const Message &m) {
            if (!m.is_setter() || written(m) || placed.count(m.name))
                return;
            std::string text;
            if (!kelvane_model::example(c, m, probed, text))
                return;
            placed.insert(m.name);
            settings.rows.push_back(controlled(m, text));
            const Message *getter = message(m.reads_back);
            if (m.is_async()) {
                // Its getter answers the new value once the device has finished, on this tab or the first.
                if (getter && placed.count(getter->name))
                    settings.rows.back().note += " The device finishes it a moment later: then " + getter->name +
                                                 (on_basic.count(getter->name) ? " on the basic tab" : "") + " answers the new value.";
                else if (getter) {
                    settings.rows.back().note += " The device finishes it a moment later: then " + getter->name + " answers the new value.";
                    placed.insert(getter->name);
                    settings.rows.push_back(row(getter->name));
                }
                return;
            }
            if (getter && !placed.count(getter->name) &&
                std::find_if(c.own.begin(), c.own.end(), [&](const Message &o) { return o.name == getter->name; }) != c.own.end()) {
                placed.insert(getter->name);
                settings.rows.push_back(row(getter->name));
            }
        };
        // The asynchronous setters first, each after its synchronous form, so that the tab has
        // room for them; then the others.
        for (const Message &m : c.own)
            if (m.is_async()) {
                for (const Message &sync : c.all())
                    if (sync.is_setter() && !sync.is_async() && !m.reads_back.empty() && sync.reads_back == m.reads_back)
                        place_setter(sync);
                place_setter(m);
            }
        // Then those that cause a data event the first tab shows, so that they have room too.
        for (const kelvane_model::Event &e : c.events)
            if (const Message *m = message(caused_by(e.selector)))
                place_setter(*m);
        for (const Message &m : c.own)
            place_setter(m);
        out.push_back(settings);

        Section actions{c.name == "KelvaneLCD" ? "drawing" : "actions",
                        "What the object does on the device. A message that needs another is clicked after it.", {}};
        for (Row &r : rows(unplaced(c.own, [&](const Message &m) { return written(m) || (!m.is_getter() && !m.is_setter()); }))) {
            // Writing needs a tag in the field, which comes and goes at random on a live reader: the
            // help shows the refusal a patch can count on, with the antenna off.
            if (c.name == "KelvaneRFID" && first_word(r.box) == "write" && message("setAntennaEnabled")) {
                actions.rows.push_back(row("setAntennaEnabled 0"));
                r.expected_failure = "0x1";
                r.note += " Refused (0x1) with the antenna off; with it on, (0x2) while no tag is in the field.";
                actions.rows.push_back(r);
                actions.rows.push_back(row("setAntennaEnabled 1"));
                continue;
            }
            actions.rows.push_back(r);
        }
        out.push_back(actions);

        // The device and which channel opens: the creation arguments, the addressing an open
        // channel refuses, what every channel object answers of its device.
        Section device{"device", "Which channel opens is given as creation arguments, each key=value: [" + c.name +
                                     " hubport=2 channel=0]. Without them, any channel of the class opens. The "
                                     "setters below address the next open: an open channel refuses them with (0x1).", {}};
        std::vector<Message> addressing_messages;
        for (const std::string &setter : probed.refused_while_open)
            for (const std::string &name : {message(setter) ? message(setter)->reads_back : std::string(), setter})
                if (const Message *m = message(name); m && !placed.count(name)) {
                    addressing_messages.push_back(*m);
                    placed.insert(name);
                }
        for (const Message &m : addressing_messages) {
            std::string text;
            if (kelvane_model::example(c, m, probed, text))
                device.rows.push_back(row(text));
        }
        for (Row &r : rows(unplaced(c.common, [&](const Message &m) { return !probed.refused_getters.count(m.name); })))
            device.rows.push_back(r);
        out.push_back(device);
        return out;
    }

    // The network object: no channel, nothing out of its outlet; each message announces its result on the console.
    std::vector<Section> device_server_sections() const
    {
        std::string outlet = c.outlets == 0 ? "It has no outlet" : c.outlets == 1 ? "Its outlet sends nothing" : "Its outlets send nothing";
        Section basic{"basic", outlet + ": open the Max console (Window > Max Console) before clicking, as each message "
                                        "announces there what it did, and a failure with its code. A server added here is "
                                        "used by every object opened with remote=1 afterwards.", {}};
        basic.rows = rows(c.own);
        // What each click announces, as the device answered the probe: the player checks it
        // against what the click really posts.
        for (Row &r : basic.rows)
            if (auto posted = probed.posts.find(first_word(r.box)); posted != probed.posts.end() && !posted->second.empty()) {
                std::string quoted;
                for (const std::string &line : posted->second)
                    quoted += (quoted.empty() ? "\"" : " and \"") + line + "\"";
                r.note += std::string(" ") + CONSOLE_SHOWS + quoted + ".";
            }
        if (c.has_secrets())
            basic.rows.push_back(note_row("No password is written here: type the server's password in place of \"\" "
                                      "before clicking. The console never shows it."));
        // Nothing leaves the outlet: no display is cabled to it.
        basic.routed = false;
        return {basic};
    }
};

// A tab for each section, with the rows that fit on it: the rest is on the reference page. An
// example needs those above it, so the rows are kept from the top.
std::vector<std::pair<std::string, Tab>> tabs(const ClassModel &c, const std::vector<Section> &sections)
{
    std::vector<std::pair<std::string, Tab>> out;
    for (const Section &s : sections) {
        if (s.rows.empty())
            continue;
        Role role = !c.channel ? Role::Alone : out.empty() ? Role::HoldsObject : Role::SendsToObject;
        std::vector<Row> taken;
        for (const Row &r : s.rows) {
            taken.push_back(r);
            // The first tab keeps every row: stop is its last.
            if (role != Role::HoldsObject && taken.size() > 1 && !fits(lay_out(c, s.title, taken, s.routed, role))) {
                taken.pop_back();
                break;
            }
        }
        // But a chief value after the first, last first, where the tab would not fit.
        while (role == Role::HoldsObject && !fits(lay_out(c, s.title, taken, s.routed, role))) {
            auto optional = std::find_if(taken.rbegin(), taken.rend(), [](const Row &r) { return r.optional; });
            if (optional == taken.rend())
                break;
            taken.erase(std::next(optional).base());
        }
        out.emplace_back(s.name, lay_out(c, s.title, taken, s.routed, role));
    }
    return out;
}

// The "?" tab: what the object is, and its reference page, where every message is.
Tab about_tab(const ClassModel &c)
{
    Tab t;
    double y = header(t, c, c.description);
    y += t.comment("The reference page lists every message, data event and creation argument, with what "
                   "each does and when the device refuses it:", MARGIN, y, RIGHT_EDGE - MARGIN) + ROW_GAP;
    std::string text = "; max showdoc " + c.name + ".maxref.xml";
    t.add("message", text, {MARGIN, y, static_cast<double>(box_width(text)), ONE_LINE_BOX_HEIGHT}, 2, 1);
    return t;
}

}  // namespace

void write_help(const ClassModel &c, const Probe &probed, const std::string &path, const std::string &marks_path)
{
    // The failures a click may cause are for the player, not for a user: they leave the patch
    // for a file of their own, by tab and box.
    json marks = json::object();
    Writer writer{c, probed};
    json boxes = json::array();
    int i = 0;
    std::vector<std::pair<std::string, PatchWriter>> all = tabs(c, writer.sections());
    all.emplace_back("?", about_tab(c));
    for (auto &[name, tab] : all) {
        ++i;
        for (json &entry : tab.boxes)
            for (const char *mark : {EXPECTED_FAILURE_ATTRIBUTE, POSSIBLE_FAILURE_ATTRIBUTE, EVENT_CAUSED_ELSEWHERE_ATTRIBUTE})
                if (json &box = entry["box"]; box.contains(mark)) {
                    marks[name + "/" + box["id"].get<std::string>()][mark] = box[mark];
                    box.erase(mark);
                }
        std::string text = "p " + name;
        boxes.push_back({{"box",
                          {{"id", "obj-" + std::to_string(i)},
                           {"maxclass", "newobj"},
                           {"numinlets", 0},
                           {"numoutlets", 0},
                           {"patching_rect", {MARGIN, 20.0 + 30 * (i - 1), box_width(text), ONE_LINE_BOX_HEIGHT}},
                           {"showontab", 1},
                           {"text", text},
                           {"patcher", tab_patcher(tab)}}}});
    }
    write_patcher_file({{"fileversion", 1},
                        {"appversion", appversion()},
                        {"classnamespace", "box"},
                        {"rect", {100, 100, TAB_MAX_WIDTH, TAB_MAX_HEIGHT + 26}},
                        {"showrootpatcherontab", 0},
                        {"boxes", boxes},
                        {"lines", json::array()}},
                       path);
    std::ofstream out(marks_path);
    out << marks.dump(1, '\t') << "\n";
    if (!out)
        throw std::runtime_error(marks_path + ": cannot write");
}

}  // namespace kelvane_docs
