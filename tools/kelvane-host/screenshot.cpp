#include "screenshot.h"

#include <kelvane22/simulation.h>

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace kelvane_host {

std::string save_screen(int id, const std::string &path, int scale)
{
    if (scale < 1 || scale > MAX_SCALE)
        return "the scale is 1 to " + std::to_string(MAX_SCALE);
    char why[256] = {};
    int width = 0, height = 0;
    if (kvsim_screen(id, &width, &height, nullptr, 0, why, sizeof why) != 0)
        return why;
    std::vector<uint8_t> screen(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (kvsim_screen(id, &width, &height, screen.data(), screen.size(), why, sizeof why) != 0)
        return why;
    const size_t image_width = static_cast<size_t>(width) * static_cast<size_t>(scale);
    std::vector<unsigned char> image(image_width * static_cast<size_t>(height) * static_cast<size_t>(scale));
    for (size_t y = 0; y < static_cast<size_t>(height) * static_cast<size_t>(scale); ++y)
        for (size_t x = 0; x < image_width; ++x)
            image[y * image_width + x] =
                screen[(y / static_cast<size_t>(scale)) * static_cast<size_t>(width) + x / static_cast<size_t>(scale)]
                    ? PIXEL_ON_GRAY
                    : PIXEL_OFF_GRAY;
    if (!stbi_write_png(path.c_str(), width * scale, height * scale, 1, image.data(), width * scale))
        return "cannot write " + path;
    return {};
}

}  // namespace kelvane_host
