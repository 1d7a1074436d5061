// The LCD external has one outlet; the simulated LCD draws what it is told into its frame
// buffers and shows what was flushed, and the host's `screenshot` command saves that as a PNG
// picture: drawn, saved, read back, compared.
#include "screenshot.h"
#include "script.h"

#include <kelvane22/simulation.h>
#include <maxhost.h>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_SIMD
#include <stb_image.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The picture that the script below draws on a 64 x 48 screen: its top left 20 x 16 pixels
// ('#' on); every other pixel is off.
const char *const expected_corner[] = {
    "##########..####.#..",  // outlined rectangle, filled one, line
    "#........#..#..#..#.",  // the filled one with an inverted hole
    "#.#......#..#..#...#",  // a single pixel
    "#........#..####....",
    "#........#..........",
    "##########..........",
    "...........#.#......",  // 3 x 2 bitmap
    "............#.......",
    ".###................",  // "A" of the 6 x 8 font
    "#...#.........####..",  // the copied top left 4 x 3 of the picture
    "#...#.........#.....",
    "#####.........#.#...",
    "#...#...............",
    "#...#...............",
    "#...#...............",
    "....................",
};

const char *const script_text = R"(create lcd KelvaneLCD
attach lcd
send lcd setScreenSize LCD_SCREEN_SIZE_64x48
send lcd drawRect 0 0 9 5 0 0
send lcd drawPixel 2 2 LCD_PIXEL_STATE_ON
send lcd drawRect 12 0 15 3 1 0
send lcd drawLine 17 0 19 2
send lcd writeBitmap 11 6 3 2 1 256 1 0 -1 0
send lcd writeText LCD_FONT_6x8 0 8 A
send lcd drawRect 13 1 14 2 1 1
send lcd copy 0 0 0 0 3 2 14 9 0
send lcd setAutoFlush 0
send lcd drawPixel 30 30 LCD_PIXEL_STATE_ON
screenshot lcd lcd_screen_test.png
screenshot lcd lcd_screen_test_x3.png 3
create di KelvaneDigitalInput
attach di
)";

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> gray;
};

Image load(const char *path)
{
    Image image;
    int channels = 0;
    unsigned char *data = stbi_load(path, &image.width, &image.height, &channels, 1);
    if (data) {
        image.gray.assign(data, data + static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
        stbi_image_free(data);
    }
    std::remove(path);
    return image;
}

bool expected_on(int x, int y)
{
    return y < 16 && x < 20 && expected_corner[y][x] == '#';
}

int run(const std::string &text)
{
    kelvane_host::Options options;
    options.externals_dir = KELVANE_EXTERNALS_DIR;
    kelvane_host::install(options);
    kelvane_host::Output output(false);
    std::istringstream script(text);
    int status = kelvane_host::run_script(script, "lcd", options, output);
    maxhost_set_sink(nullptr, nullptr);
    kvsim_set_trace(nullptr, nullptr);
    return status;
}

}  // namespace

TEST(Lcd, HasOneOutlet)
{
    maxhost_set_externals_dir(KELVANE_EXTERNALS_DIR);
    kvsim_reset();
    maxhost_object *lcd = maxhost_create("lcd", "KelvaneLCD");  // loads the external once
    ASSERT_NE(lcd, nullptr);
    EXPECT_EQ(maxhost_outlet_count(lcd), 1);
    maxhost_free(lcd);
    kvsim_reset();
}

TEST(LcdScreen, DrawnPictureIsSavedAsPngAndReadsBackPixelForPixel)
{
    ASSERT_EQ(run(script_text), 0);
    Image image = load("lcd_screen_test.png");
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 48);
    int wrong = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            unsigned char want = expected_on(x, y) ? kelvane_host::PIXEL_ON_GRAY : kelvane_host::PIXEL_OFF_GRAY;
            if (image.gray[static_cast<size_t>(y * image.width + x)] != want && ++wrong <= 10)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") should be " << (expected_on(x, y) ? "on" : "off");
        }
    EXPECT_EQ(wrong, 0);

    Image scaled = load("lcd_screen_test_x3.png");
    ASSERT_EQ(scaled.width, 192);
    ASSERT_EQ(scaled.height, 144);
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x)
            ASSERT_EQ(scaled.gray[static_cast<size_t>(y * scaled.width + x)],
                      image.gray[static_cast<size_t>((y / 3) * image.width + x / 3)])
                << "(" << x << ", " << y << ")";
}

TEST(LcdScreen, ScreenshotRefusesWhatIsNoLcdScreen)
{
    EXPECT_EQ(run("create di KelvaneDigitalInput\nscreenshot di lcd_screen_refused.png\n"), 2);
    EXPECT_EQ(run("create lcd KelvaneLCD\nscreenshot lcd lcd_screen_refused.png 0\n"), 2);
    EXPECT_EQ(run("create lcd KelvaneLCD\nscreenshot lcd no_such_folder/lcd.png\n"), 2);
    EXPECT_EQ(std::fopen("lcd_screen_refused.png", "rb"), nullptr);
}
