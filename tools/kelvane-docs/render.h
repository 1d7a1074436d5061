// Draws a patcher as the host shows it: the patcher font, boxes with their inlets and outlets,
// comments in their colour, cords, and for a tabbed patcher the tab bar, one picture per tab.
#pragma once

#include "patcher.h"
#include "player.h"

#include <map>
#include <string>
#include <vector>

namespace kelvane_docs {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // row by row from the top left
    const unsigned char *pixel(int x, int y) const { return &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3]; }
};

// The height of the tab bar above a tabbed patcher's boxes.
constexpr int TAB_BAR_HEIGHT = 26;

// Tab `current` of `tabs` (tabs_of(patcher)). `shown` gives what displays show, by box id as
// TabPlay::shown has it; a display not in it shows what the file gives it.
Image draw_tab(const Patcher &patcher, const std::vector<Tab> &tabs, size_t current,
               const std::map<std::string, std::string> &shown = {});

// A tab's name as a file name takes it ("data interval" -> "data-interval").
std::string tab_file_name(const std::string &tab, size_t index);

// Writes `png_path` for an untabbed patcher, or beside it one `<stem>-<TAB>.png` per tab;
// `played`, when given, is what playing it showed. Returns the files written; throws
// std::runtime_error when one cannot be written.
std::vector<std::string> render_patcher(const Patcher &patcher, const std::string &png_path,
                                        const PlayResult *played = nullptr);

// The package's icon.png: a device box and its cord to a message box, in the patcher's look.
void write_icon(const std::string &png_path);

}  // namespace kelvane_docs
