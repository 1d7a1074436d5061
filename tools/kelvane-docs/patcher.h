// A patcher file (.maxhelp, .maxpat) as the player and the renderer read it: boxes, cords,
// subpatchers and the tabs they are shown on, with the geometry the host draws them by.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kelvane_docs {

struct PatchRect {
    double x = 0, y = 0, w = 0, h = 0;
};

struct Patcher;

struct PatchBox {
    std::string id, maxclass, text;
    PatchRect rect;                       // "patching_rect"
    int inlets = 0, outlets = 0;          // as the file draws them ("numinlets", "numoutlets")
    bool on_tab = false;                  // a subpatcher shown on a tab ("showontab": 1)
    std::shared_ptr<const Patcher> subpatcher;  // the patcher embedded in a "p NAME" box
    nlohmann::json record;                // the box's whole record, for attributes few boxes have
};

struct PatchLine {
    std::string from;
    int outlet = 0;
    std::string to;
    int inlet = 0;
};

struct Patcher {
    PatchRect rect;  // the window
    // Whether a tabbed patcher shows its own boxes as a tab before the others: the host does
    // unless "showrootpatcherontab" is 0.
    bool root_on_tab = true;
    std::vector<PatchBox> boxes;
    std::vector<PatchLine> lines;
    const PatchBox *box(const std::string &id) const;  // null when no box has that id
};

// Reads {"patcher": {...}}; throws std::runtime_error naming what is malformed.
Patcher read_patcher(const nlohmann::json &document);
Patcher load_patcher(const std::string &path);

// What a tab shows: a subpatcher shown on a tab, named by its box ("p basic" -> "basic"). A
// patcher without such subpatchers is one tab of its own, named "", with `box` null.
struct Tab {
    std::string name;
    const Patcher *patcher;
    const PatchBox *box;
};
std::vector<Tab> tabs_of(const Patcher &patcher);

// The tab bar as the host draws it: from TAB_BAR_LEFT, each tab its name's width plus
// TAB_PADDING, TAB_GAP apart.
constexpr double TAB_BAR_LEFT = 8, TAB_PADDING = 24, TAB_GAP = 4;
double tab_width(const std::string &name);
// Where the bar's last tab ends.
double tab_bar_width(const std::vector<Tab> &tabs);

// "p NAME" or "patcher NAME": true with NAME (may be empty) for a subpatcher's box.
bool subpatcher_name(const PatchBox &box, std::string &name);

// Inlets and outlets are PORT_WIDTH wide at the top and bottom edges: the first at the left
// edge, the last at the right edge, the others spaced evenly between.
constexpr double PORT_WIDTH = 7, PORT_HEIGHT = 2;
double port_left(const PatchRect &rect, int index, int count);

// Where a cord leaves an outlet (bottom edge) and meets an inlet (top edge): the port's middle.
struct Point {
    double x, y;
};
Point outlet_point(const PatchBox &box, int outlet);
Point inlet_point(const PatchBox &box, int inlet);

// Whether the segment passes through the rectangle's inside (grazing an edge does not count).
bool segment_crosses(Point a, Point b, const PatchRect &rect);

// The names its send and receive boxes use, its subpatchers' included.
std::set<std::string> send_names(const Patcher &patcher);

// The lowest right corner any box reaches (0, 0 without boxes).
Point extent(const Patcher &patcher);

}  // namespace kelvane_docs
