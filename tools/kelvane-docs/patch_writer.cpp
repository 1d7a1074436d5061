/*
 * Builds a patcher's JSON one box at a time: adding a box appends its record and returns the id
 * that a cord then names as its end. A comment is measured before it is added, so its height is
 * known to the caller for placing what comes below. Ids come from a counter in the writer, so both
 * ends of a cord belong to the same writer.
 */
#include "patch_writer.h"

#include "text_metrics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace kelvane_docs {

using nlohmann::json;

json appversion() { return {{"major", 8}, {"minor", 6}, {"revision", 0}, {"architecture", "x64"}, {"modernui", 1}}; }

std::string PatchWriter::add(const char *maxclass, const std::string &text, PatchRect r, int inlets, int outlets, json extra)
{
    std::string id = "obj-" + std::to_string(next++);
    json box = {{"id", id}, {"maxclass", maxclass}, {"numinlets", inlets}, {"numoutlets", outlets},
                {"patching_rect", {r.x, r.y, r.w, r.h}}};
    if (!text.empty() || std::string(maxclass) != "message")
        box["text"] = text;
    if (outlets > 0) {
        std::vector<std::string> types(static_cast<size_t>(outlets), "");
        if (std::string(maxclass) == "number" || std::string(maxclass) == "flonum")
            types = {"", "bang"};
        box["outlettype"] = types;
    }
    // Merged last, so a key in extra replaces the same key set above, outlettype included.
    box.update(extra);
    boxes.push_back({{"box", box}});
    right = std::max(right, r.x + r.w);
    bottom = std::max(bottom, r.y + r.h);
    return id;
}

double PatchWriter::comment(const std::string &text, double x, double y, double width)
{
    double room = width - 2 * BOX_TEXT_PADDING;
    std::vector<std::string> wrapped = wrap_text(text, room);
    double widest = 0;
    for (const std::string &l : wrapped)
        widest = std::max(widest, text_width(l));
    // The width grows after the wrap and the text is not wrapped again, so the height stays that
    // of the narrower wrap.
    width = std::max(width, std::ceil(widest) + 2 * BOX_TEXT_PADDING);
    double h = box_height(static_cast<int>(wrapped.size()));
    add("comment", text, {x, y, width, h}, 1, 0);
    return h;
}

void PatchWriter::connect(const std::string &from, int outlet, const std::string &to, int inlet)
{
    lines.push_back({{"patchline", {{"source", {from, outlet}}, {"destination", {to, inlet}}}}});
}

void write_patcher_file(const json &patcher, const std::string &path)
{
    std::ofstream out(path, std::ios::binary);
    out << json{{"patcher", patcher}}.dump(1, '\t') << "\n";
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace kelvane_docs
