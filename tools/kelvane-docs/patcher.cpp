/*
 * Turns a patcher's JSON into boxes, cords and nested patchers, and answers questions of geometry
 * about them. Reading is strict: a record that lacks an id, a rectangle or a cord's end throws,
 * with the path of box ids down to it in the message, and load_patcher puts the file's name in
 * front. The functions after it take the finished Patcher and do not change it; tabs_of hands out
 * pointers into it, so the Patcher must outlive its tabs.
 */
#include "patcher.h"

#include "text_metrics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace kelvane_docs {

using nlohmann::json;

namespace {

PatchRect rect_of(const json &value, const std::string &what)
{
    if (!value.is_array() || value.size() != 4)
        throw std::runtime_error(what + ": not a rectangle [x, y, width, height]");
    for (const json &v : value)
        if (!v.is_number())
            throw std::runtime_error(what + ": not a rectangle [x, y, width, height]");
    return {value[0].get<double>(), value[1].get<double>(), value[2].get<double>(), value[3].get<double>()};
}

// Takes 1 and true alike. A missing key, a string or a null counts as off.
bool flag(const json &object, const char *key)
{
    auto found = object.find(key);
    return found != object.end() && ((found->is_number() && found->get<double>() != 0) || (found->is_boolean() && found->get<bool>()));
}

// Calls itself for an embedded patcher, with the box's id added to where, so an error deep inside
// reads like "patcher obj-3 obj-7 patching_rect: ...".
Patcher read_patcher_record(const json &p, const std::string &where)
{
    if (!p.is_object())
        throw std::runtime_error(where + ": no patcher record");
    Patcher patcher;
    if (p.contains("rect"))
        patcher.rect = rect_of(p.at("rect"), where + " rect");
    // Looked up first because flag gives false for a missing key, while a patcher without this key
    // keeps root_on_tab true.
    if (auto root = p.find("showrootpatcherontab"); root != p.end())
        patcher.root_on_tab = flag(p, "showrootpatcherontab");
    for (const json &entry : p.value("boxes", json::array())) {
        if (!entry.is_object() || !entry.contains("box") || !entry.at("box").is_object())
            throw std::runtime_error(where + ": a box entry without its \"box\" record");
        const json &b = entry.at("box");
        PatchBox box;
        if (!b.contains("id") || !b.at("id").is_string() || !b.contains("maxclass") || !b.at("maxclass").is_string())
            throw std::runtime_error(where + ": a box without its id or maxclass");
        box.id = b.at("id").get<std::string>();
        box.maxclass = b.at("maxclass").get<std::string>();
        if (b.contains("text") && b.at("text").is_string())
            box.text = b.at("text").get<std::string>();
        // A box without a patching_rect yields a null here, which rect_of refuses.
        box.rect = rect_of(b.value("patching_rect", json()), where + " " + box.id + " patching_rect");
        box.inlets = b.value("numinlets", 0);
        box.outlets = b.value("numoutlets", 0);
        if (b.contains("patcher")) {
            const json &inner = b.at("patcher");
            box.subpatcher = std::make_shared<const Patcher>(read_patcher_record(inner, where + " " + box.id));
            box.on_tab = flag(b, "showontab") || (inner.is_object() && flag(inner, "showontab"));
        }
        box.record = b;
        // Tested before the push, or the box would find itself. Cords name their ends by id, so an
        // id must mean one box within its patcher.
        if (patcher.box(box.id))
            throw std::runtime_error(where + ": two boxes with the id " + box.id);
        patcher.boxes.push_back(std::move(box));
    }
    for (const json &entry : p.value("lines", json::array())) {
        // Stays null for an entry without a patchline; end_ok tests it first, so such an entry
        // ends in the same error as a malformed end.
        const json *line = entry.is_object() && entry.contains("patchline") ? &entry.at("patchline") : nullptr;
        auto end_ok = [&](const char *key) {
            return line && line->is_object() && line->contains(key) && line->at(key).is_array() && line->at(key).size() == 2 &&
                   line->at(key)[0].is_string() && line->at(key)[1].is_number_integer();
        };
        if (!end_ok("source") || !end_ok("destination"))
            throw std::runtime_error(where + ": a patchline without its source and destination [id, port]");
        patcher.lines.push_back({line->at("source")[0].get<std::string>(), line->at("source")[1].get<int>(),
                                 line->at("destination")[0].get<std::string>(), line->at("destination")[1].get<int>()});
    }
    return patcher;
}

}  // namespace

const PatchBox *Patcher::box(const std::string &id) const
{
    for (const PatchBox &b : boxes)
        if (b.id == id)
            return &b;
    return nullptr;
}

Patcher read_patcher(const json &document)
{
    if (!document.is_object() || !document.contains("patcher"))
        throw std::runtime_error("no \"patcher\" record");
    return read_patcher_record(document.at("patcher"), "patcher");
}

Patcher load_patcher(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot read");
    try {
        return read_patcher(json::parse(in));
    } catch (const std::exception &e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

bool subpatcher_name(const PatchBox &box, std::string &name)
{
    if (box.maxclass != "newobj")
        return false;
    size_t start = box.text.find_first_not_of(' ');
    // A text of blanks leaves start at npos, and a search from there gives npos too, so word
    // becomes empty and the box is refused.
    size_t end = box.text.find(' ', start);
    std::string word = start == std::string::npos ? "" : box.text.substr(start, end - start);
    if (word != "p" && word != "patcher")
        return false;
    // Blanks around the name are dropped and those inside it kept: "p  my tab " gives "my tab".
    size_t rest = end == std::string::npos ? std::string::npos : box.text.find_first_not_of(' ', end);
    name = rest == std::string::npos ? "" : box.text.substr(rest);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return true;
}

std::vector<Tab> tabs_of(const Patcher &patcher)
{
    std::vector<Tab> tabs;
    for (const PatchBox &b : patcher.boxes) {
        std::string name;
        if (b.on_tab && b.subpatcher && subpatcher_name(b, name))
            tabs.push_back({name, b.subpatcher.get(), &b});
    }
    // Keeps the list from being empty, which lets callers use tabs.front() without a test.
    if (tabs.empty())
        tabs.push_back({"", &patcher, nullptr});
    return tabs;
}

double port_left(const PatchRect &rect, int index, int count)
{
    if (count <= 1)
        return rect.x;
    // The division spreads the ports' left edges over the width less one port. In a box 107 wide
    // at x 0 with three ports they start at 0, 50 and 100. A single port is handled above, as it
    // would divide by zero.
    return rect.x + index * (rect.w - PORT_WIDTH) / (count - 1);
}

Point outlet_point(const PatchBox &box, int outlet)
{
    return {port_left(box.rect, outlet, box.outlets) + PORT_WIDTH / 2, box.rect.y + box.rect.h};
}

Point inlet_point(const PatchBox &box, int inlet)
{
    return {port_left(box.rect, inlet, box.inlets) + PORT_WIDTH / 2, box.rect.y};
}

bool segment_crosses(Point a, Point b, const PatchRect &rect)
{
    // Liang-Barsky clipping against the rectangle shrunk by half a pixel: what is left of the
    // segment inside it is the part that covers the box.
    constexpr double inset = 0.5;
    double left = rect.x + inset, right = rect.x + rect.w - inset, top = rect.y + inset, bottom = rect.y + rect.h - inset;
    if (left >= right || top >= bottom)
        return false;
    double dx = b.x - a.x, dy = b.y - a.y;
    // A negative p means the segment enters across that edge, a positive one that it leaves. For a
    // box at (10, 10), 20 by 20, and a segment from (0, 20) to (40, 20), the left edge gives t0 =
    // 10.5 / 40 = 0.2625 and the right one t1 = 29.5 / 40 = 0.7375, so it crosses.
    double p[4] = {-dx, dx, -dy, dy};
    double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
    double t0 = 0, t1 = 1;
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the segment is either wholly outside it or not limited by it, and
        // dividing by p would be meaningless.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 < t1;
}

Point extent(const Patcher &patcher)
{
    Point corner{0, 0};
    for (const PatchBox &b : patcher.boxes) {
        corner.x = std::max(corner.x, b.rect.x + b.rect.w);
        corner.y = std::max(corner.y, b.rect.y + b.rect.h);
    }
    return corner;
}

double tab_width(const std::string &name) { return std::ceil(text_width(name)) + TAB_PADDING; }

double tab_bar_width(const std::vector<Tab> &tabs)
{
    double x = TAB_BAR_LEFT;
    for (const Tab &t : tabs)
        x += tab_width(t.name) + TAB_GAP;
    // The loop adds a gap after the last tab too, which is taken off here.
    return x - TAB_GAP;
}

std::set<std::string> send_names(const Patcher &patcher)
{
    std::set<std::string> names;
    for (const PatchBox &b : patcher.boxes) {
        if (b.subpatcher)
            names.merge(send_names(*b.subpatcher));
        // The name is what follows the first blank, so a send or receive box without a name adds
        // nothing.
        size_t blank = b.text.find(' ');
        std::string cls = b.text.substr(0, blank);
        if (b.maxclass == "newobj" && blank != std::string::npos &&
            (cls == "s" || cls == "send" || cls == "r" || cls == "receive"))
            names.insert(b.text.substr(blank + 1));
    }
    return names;
}

}  // namespace kelvane_docs
