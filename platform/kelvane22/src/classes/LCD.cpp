// Simulated graphic LCD: three frame buffers at the screen's size that the drawing calls really
// draw into, and a screen that shows what was last flushed. Two built-in fonts (one glyph set,
// drawn at one and at two times its size) and two user fonts whose cell the caller sets; any
// font's characters can be redefined. It reports no data events.
#include "../sim.h"
#include "LCDFont.h"
#include "kelvane22/LCD.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace kvsim;

namespace simulated_LCD {

namespace {

// Keeps a pixel-level model of the screen for each LCD channel and lets calls draw into it. An
// exported call goes through on_display, which finds or creates the channel's Display and hands
// over the frame buffer selected by FrameBuffer; the drawing helpers then write into that buffer
// through put, which clips at the edges. Nothing drawn is visible until flush or initialize copies
// the active buffer to the screen, which kvsim_screen reads out. Changing the screen size discards
// all pixels and saved buffers but keeps the fonts.
struct ScreenSize {
    int32_t value;
    const char *name;
    int width;
    int height;
};
constexpr ScreenSize screen_sizes[] = {
    {1, "LCD_SCREEN_SIZE_128x64", 128, 64},
    {2, "LCD_SCREEN_SIZE_128x32", 128, 32},
    {3, "LCD_SCREEN_SIZE_64x48", 64, 48},
    {4, "LCD_SCREEN_SIZE_240x128", 240, 128},
};

// The fixed part of a font; its current cell size and redefined characters live in Display::cells
// under the same value. A scale of 0 is what marks a font as resizable.
struct Font {
    int32_t value;
    const char *name;
    int scale;  // of the built-in glyphs; 0 for a user font, which has none
};
constexpr Font fonts[] = {
    {1, "LCD_FONT_USER1", 0},
    {2, "LCD_FONT_USER2", 0},
    {3, "LCD_FONT_6x8", 1},
    {4, "LCD_FONT_12x16", 2},
};
constexpr int USER_CELL = 8;       // a user font's cell until it is set
constexpr int USER_CELL_MAX = 64;  // in either direction

enum PixelState : int32_t { PIXEL_OFF = 0, PIXEL_ON = 1, PIXEL_INVERT = 2 };

// Builds the registered names from the same table that the lookups use, so a new screen size or
// font needs one new row. It works for any table whose rows have value and name.
template <class Table>
EnumType names_of(const char *type, const Table &table)
{
    EnumType names{type, {}};
    for (const auto &entry : table)
        names.values.push_back({entry.value, entry.name});
    return names;
}

const EnumRegistration screen_size_enum{names_of("LCDScreenSize", screen_sizes)};
const EnumRegistration font_enum{names_of("LCDFont", fonts)};
const EnumRegistration pixel_state_enum{{"LCDPixelState",
                                         {{PIXEL_OFF, "LCD_PIXEL_STATE_OFF"},
                                          {PIXEL_ON, "LCD_PIXEL_STATE_ON"},
                                          {PIXEL_INVERT, "LCD_PIXEL_STATE_INVERT"}}}};

constexpr int FRAME_BUFFERS = 3;

// Each bitmap in defined has exactly width x height values, because draw_character indexes it with
// the current width. A change of size must therefore drop the bitmaps as well.
struct Cell {
    int width;
    int height;
    std::map<unsigned char, std::vector<uint8_t>> defined;  // width x height values each
};

// One byte per pixel, row by row: 1 on, 0 off.
using Pixels = std::vector<uint8_t>;

// The buffers and screen hold width x height pixels each, and a saved buffer holds as many or is
// empty. The initial size of 0 matches no row of screen_sizes, so the first use always allocates
// them.
struct Display {
    int32_t size = 0;  // the screen size the buffers were made for
    int width = 0;
    int height = 0;
    Pixels buffers[FRAME_BUFFERS];
    Pixels saved[FRAME_BUFFERS];  // empty until saved
    Pixels screen;
    std::map<int32_t, Cell> cells;  // by font
};

// Falls back to the first row when the value is absent or unknown, so callers always get usable
// dimensions.
const ScreenSize &screen_size(const Channel &channel)
{
    auto found = channel.values.find("ScreenSize");
    int32_t value = found != channel.values.end() ? from_value<int32_t>(found->second) : screen_sizes[0].value;
    for (const ScreenSize &s : screen_sizes)
        if (s.value == value)
            return s;
    return screen_sizes[0];
}

// Width and Height are computed from ScreenSize when read, so they cannot disagree with it; their
// initial values in the model fit the initial 128x64 size.
Value width_of(const Channel &channel) { return int64_t{screen_size(channel).width}; }
Value height_of(const Channel &channel) { return int64_t{screen_size(channel).height}; }

// Of these properties, the drawing code reads just ScreenSize and FrameBuffer. Backlight,
// Contrast, the cursor settings and Sleeping are stored without changing a pixel. There is no tick
// function, as nothing on the display moves by itself.
const SimulatedClass model{
    "LCD",
    {.channel_class = 29, .channel_class_enum = "CHANNEL_CLASS_LCD", .channel_class_name = "LCD",
     .channel_name = "Graphic LCD", .device_class = 12, .device_class_name = "Display", .device_id = 129,
     .device_id_enum = "DEVICE_ID_KV_LCD1", .device_name = "Graphic LCD 128x64", .device_sku = "KV-LCD1",
     .device_version = 110, .serial_number = 480129},
    {
        {.name = "Backlight", .kind = Kind::F64, .initial = 0.5, .limits = Limits{0, 1}, .writable = true},
        {.name = "Contrast", .kind = Kind::F64, .initial = 0.25, .limits = Limits{0, 1}, .writable = true},
        {.name = "CursorBlink", .kind = Kind::I32, .initial = int64_t{0}, .limits = Limits{0, 1}, .writable = true},
        {.name = "CursorOn", .kind = Kind::I32, .initial = int64_t{0}, .limits = Limits{0, 1}, .writable = true},
        {.name = "FrameBuffer", .kind = Kind::I32, .initial = int64_t{0}, .limits = Limits{0, FRAME_BUFFERS - 1},
         .writable = true},
        {.name = "Height", .kind = Kind::I32, .initial = int64_t{64}, .compute = height_of},
        {.name = "Width", .kind = Kind::I32, .initial = int64_t{128}, .compute = width_of},
        {.name = "ScreenSize", .kind = Kind::Enum, .initial = int64_t{screen_sizes[0].value},
         .enum_type = "LCDScreenSize", .writable = true},
        {.name = "Sleeping", .kind = Kind::I32, .initial = int64_t{0}, .limits = Limits{0, 1}, .writable = true},
    },
    {},
    250,
    nullptr,
    {"clear", "copy", "drawLine", "drawPixel", "drawRect", "setFontSize", "saveFrameBuffer", "flush", "initialize",
     "setCharacterBitmap", "writeText", "writeBitmap"},
};

// Blanks everything that depends on the dimensions. The saved copies must go too: restored by
// initialize, one of the old size would leave a buffer with the wrong number of pixels. Font cells
// do not depend on the screen and stay.
void resize(Display &d, const ScreenSize &size)
{
    d.size = size.value;
    d.width = size.width;
    d.height = size.height;
    for (int i = 0; i < FRAME_BUFFERS; ++i) {
        d.buffers[i].assign(static_cast<size_t>(d.width * d.height), 0);
        d.saved[i].clear();
    }
    d.screen.assign(static_cast<size_t>(d.width * d.height), 0);
}

// The channel's display, made on first use and cleared when the screen size has changed; null
// for a channel of another class.
Display *display(Channel &channel)
{
    // This test must come before the cast below, since another class may keep a different type in
    // device.
    if (channel.model != &model)
        return nullptr;
    if (!channel.device) {
        auto made = std::make_shared<Display>();
        // Every known font gets a cell here, so code that has checked the font number can rely on
        // finding one.
        for (const Font &f : fonts)
            made->cells[f.value] = f.scale ? Cell{lcd_font::CELL_WIDTH * f.scale, lcd_font::CELL_HEIGHT * f.scale, {}}
                                           : Cell{USER_CELL, USER_CELL, {}};
        channel.device = made;
    }
    auto *d = static_cast<Display *>(channel.device.get());
    const ScreenSize &size = screen_size(channel);
    // Catches a size that changed by whatever route, so that no caller sees buffers that do not
    // fit the current dimensions.
    if (d->size != size.value)
        resize(*d, size);
    return d;
}

// The result indexes the buffers array directly, hence the clamp to 0..2.
int active_buffer(Channel &channel) { return std::clamp(from_value<int32_t>(channel.values["FrameBuffer"]), 0, FRAME_BUFFERS - 1); }

bool on_screen(const Display &d, int64_t x, int64_t y) { return x >= 0 && y >= 0 && x < d.width && y < d.height; }

// The one place where drawing is clipped: pixels outside the screen are dropped, so shapes may run
// over an edge. Coordinates are 64-bit so that a start position plus an offset cannot overflow
// before the test. On a 128-wide screen, x = 3 and y = 2 give index 2 * 128 + 3 = 259.
void put(const Display &d, Pixels &pixels, int64_t x, int64_t y, uint8_t value)
{
    if (on_screen(d, x, y))
        pixels[static_cast<size_t>(y * d.width + x)] = value;
}

const Font *font_of(int32_t value)
{
    for (const Font &f : fonts)
        if (f.value == value)
            return &f;
    return nullptr;
}

// A byte without a glyph draws as a hollow box in a built-in font, and as nothing in a user font.
bool builtin_pixel(const Font &font, unsigned char code, int x, int y)
{
    // Must come before the divisions below, as a user font's scale is 0.
    if (!font.scale)
        return false;
    // Integer division turns a glyph pixel into a scale x scale block: at scale 2, x = 4 and x = 5
    // both read glyph column 2.
    int gx = x / font.scale, gy = y / font.scale;
    if (code >= lcd_font::FIRST && code <= lcd_font::LAST)
        return lcd_font::pixel(code, gx, gy);
    bool inside = gx < lcd_font::GLYPH_WIDTH && gy < lcd_font::GLYPH_HEIGHT;
    return inside && (gx == 0 || gy == 0 || gx == lcd_font::GLYPH_WIDTH - 1 || gy == lcd_font::GLYPH_HEIGHT - 1);
}

// Draws a whole cell with its top left corner at x0, y0. Off pixels are written too, so a
// character erases what was under its cell. A redefined character takes precedence over the
// built-in glyph, in built-in fonts as well.
void draw_character(const Display &d, Pixels &pixels, const Font &font, const Cell &cell, unsigned char code, int64_t x0,
                    int64_t y0)
{
    auto defined = cell.defined.find(code);
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x) {
            bool on = defined != cell.defined.end() ? defined->second[static_cast<size_t>(y * cell.width + x)] != 0
                                                    : builtin_pixel(font, code, x, y);
            put(d, pixels, x0 + x, y0 + y, on);
        }
}

// Bresenham's line algorithm with both end points included, for any direction. dy is kept
// negative, so error weighs the x steps against the y steps in integers. From (0,0) to (3,1), dx =
// 3, dy = -1 and error starts at 2; the pixels are (0,0), (1,0), (2,1) and (3,1).
void draw_line(const Display &d, Pixels &pixels, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    int64_t dx = x2 > x1 ? x2 - x1 : x1 - x2, sx = x1 < x2 ? 1 : -1;
    int64_t dy = y2 > y1 ? y1 - y2 : y2 - y1, sy = y1 < y2 ? 1 : -1;
    int64_t error = dx + dy;
    for (;;) {
        put(d, pixels, x1, y1, 1);
        if (x1 == x2 && y1 == y2)
            return;
        // Both tests use this value from before either step, which allows a diagonal move: in the
        // example above, at (1,0) twice is 2, which passes both, so x and y advance together.
        int64_t twice = 2 * error;
        if (twice >= dy)
            error += dy, x1 += sx;
        if (twice <= dx)
            error += dx, y1 += sy;
    }
}

// Texts as the trace shows them: bytes outside printable ASCII as \xNN.
std::string show_text(const char *text)
{
    if (!text)
        return "null";
    std::string shown = "\"";
    // Read as unsigned bytes; a negative char would be widened with its sign and print as more
    // than two hex digits.
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(text); *p; ++p) {
        if (*p >= 0x20 && *p < 0x7f) {
            shown += static_cast<char>(*p);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", *p);
            shown += escape;
        }
    }
    return shown + "\"";
}

// The first values of a pixel buffer that holds `count` of them; none are read for a count
// the device refuses.
std::string show_pixels(const uint8_t *pixels, int64_t count)
{
    if (!pixels)
        return "null";
    if (count <= 0)
        return "bitmap";
    // Limits the trace to 16 values, since a full-screen bitmap can have 30720; the total count is
    // added when some are left out.
    constexpr int64_t shown = 16;
    std::string text = "{";
    for (int64_t i = 0; i < std::min(count, shown); ++i)
        text += (i ? ", " : "") + std::to_string(pixels[i]);
    if (count > shown)
        text += ", ... (" + std::to_string(count) + " values)";
    return text + "}";
}

// A drawing or query call on the channel's display; `effect` gets the display and its active
// frame buffer.
template <class Effect>
int32_t on_display(KelvaneHandle h, const char *call, const std::string &args, Effect effect,
                   const std::string *shown = nullptr)
{
    // The display is looked up inside the action, where the channel is at hand, and a handle to
    // another class ends in KELVANE_EUNSUPPORTED. The effect's return value becomes the callback's
    // result. A call with output values passes shown, a string that its effect fills in and that
    // must live until action returns.
    return action(
        h, call, args,
        [&](Channel &channel) -> int32_t {
            Display *d = display(channel);
            if (!d)
                return KELVANE_EUNSUPPORTED;
            return effect(*d, d->buffers[active_buffer(channel)]);
        },
        shown);
}

// How many pixel values a character bitmap of the font holds, to show them in the trace.
int64_t cell_pixels(KelvaneHandle h, int32_t font)
{
    // Takes the state lock for itself and releases it on return, so it is called while the
    // arguments are being built, before on_display. An unknown handle, class or font gives 0, for
    // which show_pixels reads nothing from the bitmap.
    std::lock_guard<std::mutex> lock(state());
    Channel *channel = find(h);
    Display *d = channel ? display(*channel) : nullptr;
    if (!d || !d->cells.count(font))
        return 0;
    const Cell &cell = d->cells[font];
    return int64_t{cell.width} * cell.height;
}

}  // namespace

KV_CREATE_DELETE(LCD, model)
KV_GET(LCD, Backlight)
KV_SET(LCD, Backlight)
KV_GET(LCD, MinBacklight)
KV_GET(LCD, MaxBacklight)
KV_GET(LCD, Contrast)
KV_SET(LCD, Contrast)
KV_GET(LCD, MinContrast)
KV_GET(LCD, MaxContrast)
KV_GET(LCD, CursorBlink)
KV_SET(LCD, CursorBlink)
KV_GET(LCD, CursorOn)
KV_SET(LCD, CursorOn)
KV_GET(LCD, FrameBuffer)
KV_SET(LCD, FrameBuffer)
KV_SET_ASYNC(LCD, FrameBuffer)
KV_GET(LCD, Height)
KV_GET(LCD, Width)
KV_GET(LCD, ScreenSize)
KV_GET(LCD, Sleeping)
KV_SET(LCD, Sleeping)

KV_EXPORT int32_t KelvaneLCD_setScreenSize(KelvaneHandle h, int32_t size)
{
    // Written out instead of using KV_SET because a successful set also has to clear the display.
    // A refused size leaves the pixels as they were.
    int32_t result = kvsim::set(h, "KelvaneLCD_setScreenSize", "ScreenSize", size);
    if (result == 0) {
        std::lock_guard<std::mutex> lock(state());
        if (Channel *channel = find(h))
            if (Display *d = display(*channel))
                resize(*d, screen_size(*channel));  // also when it is the size it was
    }
    return result;
}

KV_EXPORT int32_t KelvaneLCD_clear(KelvaneHandle h)
{
    // Clears the active frame buffer alone; the screen keeps its picture until the next flush.
    return on_display(h, "KelvaneLCD_clear", show(h), [](Display &, Pixels &pixels) {
        std::fill(pixels.begin(), pixels.end(), 0);
        return 0;
    });
}

KV_EXPORT int32_t KelvaneLCD_copy(KelvaneHandle h, int32_t source_frame_buffer, int32_t dest_frame_buffer, int32_t x1,
                                  int32_t y1, int32_t x2, int32_t y2, int32_t dest_x, int32_t dest_y, int32_t inverted)
{
    std::string args = show_args(h, source_frame_buffer, dest_frame_buffer, x1, y1, x2, y2, dest_x, dest_y, inverted);
    return on_display(h, "KelvaneLCD_copy", args, [&](Display &d, Pixels &) -> int32_t {
        // Unlike the other drawing calls, copy takes its buffers by number and ignores the active
        // one. All corners must be on the screen, which keeps the source index below within the
        // buffer.
        auto buffer = [](int32_t n) { return n >= 0 && n < FRAME_BUFFERS; };
        if (!buffer(source_frame_buffer) || !buffer(dest_frame_buffer) || !on_screen(d, x1, y1) ||
            !on_screen(d, x2, y2) || !on_screen(d, dest_x, dest_y))
            return KELVANE_EOUTOFRANGE;
        const Pixels source = d.buffers[source_frame_buffer];  // a copy: the rectangles may overlap
        Pixels &dest = d.buffers[dest_frame_buffer];
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
                uint8_t value = source[static_cast<size_t>(y * d.width + x)];
                // The corners may come in any order; the smaller coordinates land on dest_x,
                // dest_y. Copying x 10 to 5 with dest_x = 20 puts column 5 at 20 and column 10 at
                // 25. What runs past the right or bottom edge is clipped.
                put(d, dest, int64_t{dest_x} + x - std::min(x1, x2), int64_t{dest_y} + y - std::min(y1, y2),
                    inverted ? !value : value);
            }
        return 0;
    });
}

KV_EXPORT int32_t KelvaneLCD_drawLine(KelvaneHandle h, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return on_display(h, "KelvaneLCD_drawLine", show_args(h, x1, y1, x2, y2), [&](Display &d, Pixels &pixels) -> int32_t {
        if (!on_screen(d, x1, y1) || !on_screen(d, x2, y2))
            return KELVANE_EOUTOFRANGE;
        draw_line(d, pixels, x1, y1, x2, y2);
        return 0;
    });
}

KV_EXPORT int32_t KelvaneLCD_drawPixel(KelvaneHandle h, int32_t x, int32_t y, int32_t pixel_state)
{
    return on_display(h, "KelvaneLCD_drawPixel", show_args(h, x, y, pixel_state), [&](Display &d, Pixels &pixels) -> int32_t {
        if (pixel_state != PIXEL_OFF && pixel_state != PIXEL_ON && pixel_state != PIXEL_INVERT)
            return KELVANE_EBADVALUE;
        if (!on_screen(d, x, y))
            return KELVANE_EOUTOFRANGE;
        uint8_t &pixel = pixels[static_cast<size_t>(y * d.width + x)];
        // Both branches give 0 or 1, so inverting twice restores the pixel and the buffer keeps
        // its on/off values.
        pixel = pixel_state == PIXEL_INVERT ? !pixel : pixel_state == PIXEL_ON;
        return 0;
    });
}

KV_EXPORT int32_t KelvaneLCD_drawRect(KelvaneHandle h, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t filled,
                                      int32_t inverted)
{
    std::string args = show_args(h, x1, y1, x2, y2, filled, inverted);
    return on_display(h, "KelvaneLCD_drawRect", args, [&](Display &d, Pixels &pixels) -> int32_t {
        if (!on_screen(d, x1, y1) || !on_screen(d, x2, y2))
            return KELVANE_EOUTOFRANGE;
        // Sorted so that opposite corners may be given in any order; both edges belong to the
        // rectangle, and equal corners draw a single pixel. Unfilled, the inside is left untouched
        // rather than cleared. With inverted set, the pixels are turned off instead of on.
        int left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (filled || x == left || x == right || y == top || y == bottom)
                    put(d, pixels, x, y, inverted ? 0 : 1);
        return 0;
    });
}

KV_EXPORT int32_t KelvaneLCD_getFontSize(KelvaneHandle h, int32_t font, int32_t *width, int32_t *height)
{
    std::string shown;
    std::string args = show_args(h, font) + (width ? ", &width" : ", null") + (height ? ", &height" : ", null");
    return on_display(
        h, "KelvaneLCD_getFontSize", args,
        [&](Display &d, Pixels &) -> int32_t {
            if (!width || !height)
                return KELVANE_EINVAL;
            // Looked up with count first, because operator[] would add an empty 0x0 cell for an
            // unknown font and make it pass as known from then on.
            if (!d.cells.count(font))
                return KELVANE_EBADVALUE;
            *width = d.cells[font].width;
            *height = d.cells[font].height;
            shown = show_args(*width, *height);
            return 0;
        },
        &shown);
}

KV_EXPORT int32_t KelvaneLCD_setFontSize(KelvaneHandle h, int32_t font, int32_t width, int32_t height)
{
    return on_display(h, "KelvaneLCD_setFontSize", show_args(h, font, width, height), [&](Display &d, Pixels &) -> int32_t {
        const Font *f = font_of(font);
        if (!f)
            return KELVANE_EBADVALUE;
        if (f->scale)
            return KELVANE_EUNSUPPORTED;  // the built-in fonts keep their cell
        // The lower limit also matters to getMaxCharacters, which divides by the cell width.
        if (width < 1 || height < 1 || width > USER_CELL_MAX || height > USER_CELL_MAX)
            return KELVANE_EOUTOFRANGE;
        // Replaces the whole cell, even when the size is the same, so the characters defined so
        // far are lost and must be set again after this call.
        d.cells[font] = Cell{width, height, {}};
        return 0;
    });
}

KV_EXPORT int32_t KelvaneLCD_saveFrameBuffer(KelvaneHandle h, int32_t frame_buffer)
{
    return on_display(h, "KelvaneLCD_saveFrameBuffer", show_args(h, frame_buffer), [&](Display &d, Pixels &) -> int32_t {
        if (frame_buffer < 0 || frame_buffer >= FRAME_BUFFERS)
            return KELVANE_EOUTOFRANGE;
        // Saves the buffer named by the argument, which need not be the active one. The copy is
        // used by initialize and lasts until it is saved again or the screen is resized.
        d.saved[frame_buffer] = d.buffers[frame_buffer];
        return 0;
    });
}

KV_EXPORT int32_t KelvaneLCD_getMaxCharacters(KelvaneHandle h, int32_t font, int32_t *max_characters)
{
    std::string shown;
    std::string args = show_args(h, font) + (max_characters ? ", &max" : ", null");
    return on_display(
        h, "KelvaneLCD_getMaxCharacters", args,
        [&](Display &d, Pixels &) -> int32_t {
            if (!max_characters)
                return KELVANE_EINVAL;
            if (!d.cells.count(font))
                return KELVANE_EBADVALUE;
            *max_characters = d.width / d.cells[font].width;
            shown = show(*max_characters);
            return 0;
        },
        &shown);
}

KV_EXPORT int32_t KelvaneLCD_flush(KelvaneHandle h)
{
    return on_display(h, "KelvaneLCD_flush", show(h), [](Display &d, Pixels &pixels) {
        // A copy, so later drawing into the buffer does not alter the screen.
        d.screen = pixels;
        return 0;
    });
}

KV_EXPORT int32_t KelvaneLCD_initialize(KelvaneHandle h)
{
    return on_display(h, "KelvaneLCD_initialize", show(h), [](Display &d, Pixels &pixels) {
        // Brings back the state after power-up: saved buffers return and the others go blank. The
        // loop must finish before the screen is set, since pixels refers to one of these buffers
        // and should show its restored content. Fonts and the choice of active buffer are kept.
        for (int i = 0; i < FRAME_BUFFERS; ++i)
            if (d.saved[i].empty())
                std::fill(d.buffers[i].begin(), d.buffers[i].end(), 0);
            else
                d.buffers[i] = d.saved[i];
        d.screen = pixels;
        return 0;
    });
}

KV_EXPORT int32_t KelvaneLCD_setCharacterBitmap(KelvaneHandle h, int32_t font, const char *character,
                                                const uint8_t *bitmap)
{
    std::string args = show_args(h, font) + ", " + show_text(character) + ", " + show_pixels(bitmap, cell_pixels(h, font));
    return on_display(h, "KelvaneLCD_setCharacterBitmap", args, [&](Display &d, Pixels &) -> int32_t {
        // An empty string has no character to define, so it is refused like a null.
        if (!character || !*character || !bitmap)
            return KELVANE_EINVAL;
        if (!d.cells.count(font))
            return KELVANE_EBADVALUE;
        Cell &cell = d.cells[font];
        // Only the first byte of the string counts. The caller's bitmap must hold width x height
        // values for the font's present cell, 64 for a user font at its initial 8x8; they are
        // copied, so it may be freed afterwards.
        cell.defined[static_cast<unsigned char>(character[0])].assign(bitmap, bitmap + cell.width * cell.height);
        return 0;
    });
}

KV_EXPORT int32_t KelvaneLCD_writeText(KelvaneHandle h, int32_t font, int32_t x, int32_t y, const char *text)
{
    std::string args = show_args(h, font, x, y) + ", " + show_text(text);
    return on_display(h, "KelvaneLCD_writeText", args, [&](Display &d, Pixels &pixels) -> int32_t {
        if (!text)
            return KELVANE_EINVAL;
        const Font *f = font_of(font);
        if (!f)
            return KELVANE_EBADVALUE;
        if (!on_screen(d, x, y))
            return KELVANE_EOUTOFRANGE;
        const Cell &cell = d.cells[font];
        int64_t left = x;
        // One cell per byte on a single line, without wrapping. Stopping at the right edge spares
        // the rest of a long text; a character that starts on the screen but ends beyond it is
        // drawn in part. An empty text succeeds and draws nothing.
        for (const char *p = text; *p && left < d.width; ++p, left += cell.width)
            draw_character(d, pixels, *f, cell, static_cast<unsigned char>(*p), left, y);
        return 0;
    });
}

KV_EXPORT int32_t KelvaneLCD_writeBitmap(KelvaneHandle h, int32_t x, int32_t y, int32_t width, int32_t height,
                                         const uint8_t *bitmap)
{
    int64_t count = width > 0 && height > 0 ? int64_t{width} * height : 0;
    std::string args = show_args(h, x, y, width, height) + ", " + show_pixels(bitmap, count);
    return on_display(h, "KelvaneLCD_writeBitmap", args, [&](Display &d, Pixels &pixels) -> int32_t {
        if (!bitmap)
            return KELVANE_EINVAL;
        // The start must be on the screen and the bitmap no larger than it, but the two together
        // may run over the edge: 100 columns from x = 100 on a 128-wide screen draw 28 and drop
        // the rest.
        if (!on_screen(d, x, y) || width < 1 || height < 1 || width > d.width || height > d.height)
            return KELVANE_EOUTOFRANGE;
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                put(d, pixels, int64_t{x} + column, int64_t{y} + row, bitmap[row * width + column] != 0);
        return 0;
    });
}

// Hands out the flushed screen, one byte per pixel, not the buffer being drawn. Any output may be
// null. Returns 0, or -1 with the reason in why, cut to why_size.
KV_EXPORT int kvsim_screen(int id, int *width, int *height, uint8_t *pixels, size_t size, char *why, size_t why_size)
{
    auto refuse = [&](const std::string &reason) {
        if (why && why_size)
            std::snprintf(why, why_size, "%s", reason.c_str());
        return -1;
    };
    std::lock_guard<std::mutex> lock(state());
    Channel *channel = find(id);
    if (!channel)
        return refuse("no channel #" + std::to_string(id));
    Display *d = display(*channel);
    if (!d)
        return refuse("channel #" + std::to_string(id) + " is not an LCD");
    // The dimensions are written before the size check, so a caller can ask for them with pixels
    // null, allocate width x height bytes and call again.
    if (width)
        *width = d->width;
    if (height)
        *height = d->height;
    if (pixels) {
        if (size < d->screen.size())
            return refuse("the screen has " + std::to_string(d->screen.size()) + " pixels");
        std::memcpy(pixels, d->screen.data(), d->screen.size());
    }
    return 0;
}

}  // namespace simulated_LCD
