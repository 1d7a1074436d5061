// Saves what a simulated LCD's screen shows as a PNG picture.
#pragma once

#include <string>

namespace kelvane_host {

// Dark pixels on a light ground, as the display shows them.
constexpr unsigned char PIXEL_ON_GRAY = 0x20;
constexpr unsigned char PIXEL_OFF_GRAY = 0xe0;
constexpr int MAX_SCALE = 16;

// Writes the screen of channel `id` to `path` as an 8-bit gray PNG, each pixel as a square of
// `scale` x `scale` (1 to MAX_SCALE). Returns an empty text, or why it could not.
std::string save_screen(int id, const std::string &path, int scale);

}  // namespace kelvane_host
