// Writing a patcher: boxes with the geometry the player and the host measure, comments as high
// as their wrapped text, cords, and the file's own header.
#pragma once

#include "patcher.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kelvane_docs {

// The version a written patcher claims: the host's modern look.
nlohmann::json appversion();

struct PatchWriter {
    nlohmann::json boxes = nlohmann::json::array();
    nlohmann::json lines = nlohmann::json::array();
    int next = 1;
    double right = 0, bottom = 0;  // the lowest right corner any box reaches

    // Returns the new box's id.
    std::string add(const char *maxclass, const std::string &text, PatchRect r, int inlets, int outlets,
                    nlohmann::json extra = nlohmann::json::object());
    // A comment `width` wide at least, as wide as its longest word needs and as high as its
    // wrapped text; returns its height.
    double comment(const std::string &text, double x, double y, double width);
    void connect(const std::string &from, int outlet, const std::string &to, int inlet);
};

// Writes {"patcher": patcher} as the host does, a tab to each level; throws when it cannot.
void write_patcher_file(const nlohmann::json &patcher, const std::string &path);

}  // namespace kelvane_docs
