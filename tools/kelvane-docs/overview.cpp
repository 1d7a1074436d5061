// The package's overview, the patch the package opens first: every object by family, each name a
// message box that opens the object's help patch through [pcontrol].
//
// Each family is a block in a column: its name, then its objects' names in a staircase (each a
// little right of the one above), whose cords run down-left to the block's [s], left of every box
// below; one [r] → [prepend help] → [pcontrol] opens what any block sends.
#include "docs.h"
#include "patch_writer.h"
#include "player.h"
#include "text_metrics.h"

#include <algorithm>
#include <stdexcept>

namespace kelvane_docs {

namespace {

using nlohmann::json;

constexpr double MARGIN = 20, COLUMN_WIDTH = 253, BOTTOM_EDGE = 590;
constexpr double STAIR_STEP = 8, ROW_GAP = 4, BLOCK_GAP = 18;
constexpr int COLUMNS = 3;
const char *const SEND_NAME = "kelvane-overview-help";

struct Family {
    std::string name;
    std::vector<const ClassModel *> members;
};

// Families in the order their first member comes in the build's list.
std::vector<Family> families_of(const std::vector<ClassModel> &models)
{
    std::vector<Family> families;
    for (const ClassModel &c : models) {
        std::string name = c.family().empty() ? "Other" : c.family();
        auto found = std::find_if(families.begin(), families.end(), [&](const Family &f) { return f.name == name; });
        if (found == families.end())
            found = families.insert(families.end(), {name, {}});
        found->members.push_back(&c);
    }
    return families;
}

double block_height(const Family &f)
{
    double rows = static_cast<double>(f.members.size());
    return ONE_LINE_BOX_HEIGHT + ROW_GAP + rows * (ONE_LINE_BOX_HEIGHT + ROW_GAP) + 2 + ONE_LINE_BOX_HEIGHT;
}

// Writes one family's block at (x, y); returns its height.
double write_block(PatchWriter &w, const Family &f, double x, double y)
{
    double top = y;
    w.comment(f.name + ":", x, y, COLUMN_WIDTH - 10);
    y += ONE_LINE_BOX_HEIGHT + ROW_GAP;
    std::vector<std::string> names;
    for (size_t i = 0; i < f.members.size(); ++i) {
        const ClassModel &c = *f.members[i];
        PatchRect r{x + STAIR_STEP * static_cast<double>(i), y, static_cast<double>(box_width(c.name)), ONE_LINE_BOX_HEIGHT};
        names.push_back(w.add("message", c.name, r, 2, 1, {{"hint", c.digest}}));
        y += ONE_LINE_BOX_HEIGHT + ROW_GAP;
    }
    std::string text = std::string("s ") + SEND_NAME;
    std::string send = w.add("newobj", text, {x, y + 2, static_cast<double>(box_width(text)), ONE_LINE_BOX_HEIGHT}, 1, 0);
    for (const std::string &id : names)
        w.connect(id, 0, send, 0);
    return y + 2 + ONE_LINE_BOX_HEIGHT - top;
}

}  // namespace

void write_overview(const std::vector<ClassModel> &models, const std::string &path)
{
    PatchWriter w;
    double width = COLUMN_WIDTH * COLUMNS - 10;
    double y = 10;
    y += w.comment("Kelvane: objects for the channels of Kelvane devices. Click a name to open the object's help "
                   "patch; hover over it for what the object does.",
                   MARGIN, y, width) + 6;
    y += w.comment("Every object needs the vendor's device library, kelvane22.dll, where Windows finds it: see the "
                   "package's README. Without hardware, the README tells how to try the help patches with the "
                   "simulated devices of the folder simulated-devices.",
                   MARGIN, y, width) + 14;

    const double top = y;
    std::vector<double> column_bottom(COLUMNS, top);
    size_t column = 0;
    for (const Family &f : families_of(models)) {
        if (column_bottom[column] > top && column_bottom[column] + block_height(f) > BOTTOM_EDGE && column + 1 < COLUMNS)
            ++column;
        double x = MARGIN + COLUMN_WIDTH * static_cast<double>(column);
        column_bottom[column] += write_block(w, f, x, column_bottom[column]) + BLOCK_GAP;
    }

    // What opens the help: in the column with the most room.
    size_t roomiest = static_cast<size_t>(std::min_element(column_bottom.begin(), column_bottom.end()) - column_bottom.begin());
    double x = MARGIN + COLUMN_WIDTH * static_cast<double>(roomiest);
    y = column_bottom[roomiest];
    y += w.comment("Each name goes to pcontrol as \"help NAME\", which opens that object's help patch.", x, y,
                   COLUMN_WIDTH - 10) + ROW_GAP;
    std::string receive_text = std::string("r ") + SEND_NAME;
    std::string receive = w.add("newobj", receive_text, {x, y, static_cast<double>(box_width(receive_text)), ONE_LINE_BOX_HEIGHT}, 0, 1);
    y += ONE_LINE_BOX_HEIGHT + 12;
    std::string prepend = w.add("newobj", "prepend help", {x, y, static_cast<double>(box_width("prepend help")), ONE_LINE_BOX_HEIGHT}, 2, 1);
    y += ONE_LINE_BOX_HEIGHT + 12;
    std::string pcontrol = w.add("newobj", "pcontrol", {x, y, static_cast<double>(box_width("pcontrol")), ONE_LINE_BOX_HEIGHT}, 1, 1);
    w.connect(receive, 0, prepend, 0);
    w.connect(prepend, 0, pcontrol, 0);
    if (w.right > TAB_MAX_WIDTH || w.bottom > TAB_MAX_HEIGHT)
        throw std::runtime_error("the overview does not fit its window: " + std::to_string(w.right) + " x " +
                                 std::to_string(w.bottom));

    write_patcher_file({{"fileversion", 1},
                        {"appversion", appversion()},
                        {"classnamespace", "box"},
                        {"rect", {100, 100, TAB_MAX_WIDTH, TAB_MAX_HEIGHT}},
                        {"boxes", w.boxes},
                        {"lines", w.lines}},
                       path);
}

std::vector<std::string> check_overview(const std::string &overview_path, const std::string &package_dir,
                                        const std::vector<ClassModel> &models, const std::string &externals_dir)
{
    std::vector<std::string> problems;
    PlayOptions options;
    options.externals_dir = externals_dir;
    options.reply_wait_ms = 0;
    options.search_path = {package_dir};
    PlayResult played = play_patcher_file(overview_path, options);
    for (const PlayProblem &p : played.problems)
        problems.push_back("overview: " + describe(p));
    std::vector<std::string> opened;
    for (const TabPlay &tab : played.tabs)
        opened.insert(opened.end(), tab.opened_help.begin(), tab.opened_help.end());
    for (const ClassModel &c : models) {
        auto times = std::count(opened.begin(), opened.end(), c.name);
        if (times != 1)
            problems.push_back("overview: clicking its boxes opened the help of " + c.name + " " + std::to_string(times) +
                               " times, not once");
    }
    return problems;
}

}  // namespace kelvane_docs
