/*
 * Paints the tabs of a patcher into RGB images and saves them as PNG files, and draws the
 * package's icon with the same tools. render_patcher goes through the tabs, picks the texts a play
 * left in their displays, has draw_tab paint each one and writes the result. draw_tab fixes the
 * image size and then paints back to front: background, tab bar, panels, other boxes, cords. Every
 * pixel passes through Canvas::blend, which applies the current clip rectangle, so a clip set for
 * one box must be lifted before the next is drawn. Box positions are relative to the tab's own
 * patcher, and the height of the tab bar is added while drawing.
 */
#include "render.h"

#include "text_metrics.h"

#include <stb_truetype.h>
// The writer's functions stay private to this file: the host tool links a copy of its own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kelvane_docs {

namespace {

struct Colour {
    unsigned char r, g, b;
};

// The host's default look: a dark grey patcher, darker object boxes, lighter message boxes.
constexpr Colour kCanvas{74, 79, 77};
constexpr Colour kObjectFill{51, 51, 51};
constexpr Colour kMessageFill{89, 89, 89};
constexpr Colour kBorder{105, 105, 105};
constexpr Colour kText{240, 240, 240};
constexpr Colour kComment{230, 230, 230};
constexpr Colour kPort{20, 20, 20};
constexpr Colour kCord{175, 175, 175};
constexpr Colour kTriangle{200, 200, 200};
constexpr Colour kPanel{60, 64, 62};
constexpr Colour kTabBar{38, 38, 38};
constexpr Colour kTab{58, 58, 58};
constexpr Colour kTabCurrent{120, 124, 122};
constexpr Colour kTabAccent{237, 170, 60};

// Where the number box's triangle ends and its number starts.
constexpr double kNumberTextInset = 13;

// Owns the pixels, three bytes each, row by row from the top, all zero (black) at first. Shapes
// take fractional coordinates and settle on whole pixels themselves.
class Canvas {
public:
    Canvas(int width, int height) : image_{width, height, std::vector<unsigned char>(static_cast<size_t>(width) * static_cast<size_t>(height) * 3)} {}

    // Mixes a colour into one pixel. Pixels outside the clip or the image are skipped silently, so
    // shapes may reach over any edge. Half of 240 over 51 gives 145.5, stored as 146.
    void blend(int x, int y, Colour c, double alpha)
    {
        // The clip's right and bottom edges are exclusive. The image size is tested separately
        // because an unset clip reaches far beyond the image.
        if (x < clip_left_ || y < clip_top_ || x >= clip_right_ || y >= clip_bottom_ || x >= image_.width ||
            y >= image_.height || x < 0 || y < 0 || alpha <= 0)
            return;
        alpha = std::min(alpha, 1.0);
        // Widened before multiplying, so the offset is not computed in int.
        unsigned char *p = &image_.rgb[(static_cast<size_t>(y) * static_cast<size_t>(image_.width) + static_cast<size_t>(x)) * 3];
        const unsigned char src[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<unsigned char>(std::lround(p[i] * (1 - alpha) + src[i] * alpha));
    }

    void fill(double x, double y, double w, double h, Colour c)
    {
        // Rounds the two edges rather than the size, so rectangles that share an edge neither
        // overlap nor leave a gap: x 0.4 and width 1.2 cover pixels 0 and 1, and a neighbour
        // starting at 1.6 begins at pixel 2.
        for (int py = static_cast<int>(std::lround(y)); py < std::lround(y + h); ++py)
            for (int px = static_cast<int>(std::lround(x)); px < std::lround(x + w); ++px)
                blend(px, py, c, 1);
    }

    // The border lies inside the rectangle, one pixel wide, so it covers the outermost pixels of a
    // fill of the same size.
    void frame(double x, double y, double w, double h, Colour c)
    {
        fill(x, y, w, 1, c);
        fill(x, y + h - 1, w, 1, c);
        fill(x, y, 1, h, c);
        fill(x + w - 1, y, 1, h, c);
    }

    // An anti-aliased line `width` pixels thick.
    void line(Point a, Point b, double width, Colour c)
    {
        double half = width / 2;
        // The bounding box is widened by half the thickness plus one pixel, to leave room for the
        // soft edge.
        int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - half - 1)), x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + half + 1));
        int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - half - 1)), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + half + 1));
        double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        for (int y = y0; y <= y1; ++y) {
            // Only the pixels of the row near the line: a long diagonal cord spans a large box.
            int from = x0, to = x1;
            // A nearly horizontal line would divide by almost zero here, so its rows keep the full
            // range from x0 to x1.
            if (std::abs(dy) > 1e-9) {
                // `centre` is where the line crosses the middle of this pixel row, and `reach`
                // turns a distance measured across the line into one along the row. A 1.5 wide
                // line at 45 degrees has a reach of 2.25 * 1.414, about 3.2 pixels to each side.
                double centre = a.x + (y + 0.5 - a.y) * dx / dy, reach = (half + 1.5) * std::sqrt(length2) / std::abs(dy);
                from = std::max(x0, static_cast<int>(std::floor(centre - reach)));
                to = std::min(x1, static_cast<int>(std::ceil(centre + reach)));
            }
            for (int x = from; x <= to; ++x) {
                double px = x + 0.5, py = y + 0.5;
                // Position of the nearest point on the line, 0 at a and 1 at b. Clamping it makes
                // the distance beyond an end count from that end, which rounds the ends; when a
                // and b coincide the line becomes a dot.
                double t = length2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / length2, 0.0, 1.0) : 0;
                double ex = a.x + t * dx - px, ey = a.y + t * dy - py;
                // Opacity falls with the distance from the line over one pixel. At width 1.5 it is
                // full up to 0.25 from the middle and gone at 1.25; blend cuts off values above 1
                // and ignores those below 0.
                blend(x, y, c, half + 0.5 - std::sqrt(ex * ex + ey * ey));
            }
        }
    }

    void triangle_right(double x, double y, double size, Colour c)
    {
        // Pointing right, `size` high, its left edge at x.
        for (int py = 0; py < std::lround(size); ++py) {
            // Rows grow towards the middle and shrink again. For size 12 the first row reaches
            // 0.45 and draws nothing, while the two middle rows reach 4.95 and draw 5 pixels.
            double middle = size / 2, reach = (middle - std::abs(py + 0.5 - middle)) * 0.9;
            for (int px = 0; px < std::lround(reach); ++px)
                blend(static_cast<int>(std::lround(x)) + px, static_cast<int>(std::lround(y)) + py, c, 1);
        }
    }

    // One line of text with its baseline at y, kerned as text_width measures it.
    void text(const std::string &text, double x, double baseline, Colour c)
    {
        const Font &f = patcher_font();
        std::vector<int> cps = code_points(text);
        // The pen keeps its fraction from glyph to glyph; rounding it each time would let the
        // drawn text drift from its measured width.
        double pen = x;
        for (size_t i = 0; i < cps.size(); ++i) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(f.info, cps[i], &advance, &bearing);
            // The bitmap box and the rasteriser below must get the same shift, or the glyph would
            // not fit the buffer sized from the box.
            float shift = static_cast<float>(pen - std::floor(pen));
            int left = 0, top = 0, right = 0, bottom = 0;
            stbtt_GetCodepointBitmapBoxSubpixel(f.info, cps[i], f.scale, f.scale, shift, 0, &left, &top, &right, &bottom);
            int w = right - left, h = bottom - top;
            // A blank has no bitmap but still moves the pen below.
            if (w > 0 && h > 0) {
                std::vector<unsigned char> glyph(static_cast<size_t>(w) * static_cast<size_t>(h));
                stbtt_MakeCodepointBitmapSubpixel(f.info, glyph.data(), w, h, w, f.scale, f.scale, shift, 0, cps[i]);
                // `top` is relative to the baseline and negative above it. The baseline is rounded
                // to a whole pixel, so all glyphs of a line stand on the same row.
                int ox = static_cast<int>(std::floor(pen)) + left, oy = static_cast<int>(std::lround(baseline)) + top;
                for (int gy = 0; gy < h; ++gy)
                    for (int gx = 0; gx < w; ++gx)
                        blend(ox + gx, oy + gy, c, glyph[static_cast<size_t>(gy * w + gx)] / 255.0);
            }
            pen += advance * static_cast<double>(f.scale);
            // Advance and kerning are in font units, hence the scale; the last character has no
            // partner to kern with.
            if (i + 1 < cps.size())
                pen += stbtt_GetCodepointKernAdvance(f.info, cps[i], cps[i + 1]) * static_cast<double>(f.scale);
        }
    }

    // Replaces the previous clip rather than narrowing it, so clips do not nest.
    void clip(double x, double y, double w, double h)
    {
        clip_left_ = static_cast<int>(std::lround(x));
        clip_top_ = static_cast<int>(std::lround(y));
        clip_right_ = static_cast<int>(std::lround(x + w));
        clip_bottom_ = static_cast<int>(std::lround(y + h));
    }
    void unclip() { clip_left_ = clip_top_ = 0, clip_right_ = clip_bottom_ = 1 << 30; }

    // Moves the pixels out. The canvas must not be drawn on afterwards: its width and height would
    // still admit pixels that are gone.
    Image take() { return std::move(image_); }

private:
    Image image_;
    int clip_left_ = 0, clip_top_ = 0, clip_right_ = 1 << 30, clip_bottom_ = 1 << 30;
};

// Reads a colour of three or more numbers from 0 to 1; 0.5 becomes 128, and a fourth number is
// ignored. On false `c` is unchanged, so callers set their default first and may ignore the
// result.
bool colour_of(const nlohmann::json &record, const char *key, Colour &c)
{
    auto found = record.find(key);
    if (found == record.end() || !found->is_array() || found->size() < 3)
        return false;
    // Collected here first, so that a bad second or third number cannot leave `c` half changed.
    unsigned char v[3];
    for (size_t i = 0; i < 3; ++i) {
        if (!(*found)[i].is_number())
            return false;
        v[i] = static_cast<unsigned char>(std::lround(std::clamp((*found)[i].get<double>(), 0.0, 1.0) * 255));
    }
    c = {v[0], v[1], v[2]};
    return true;
}

// Where the first line of a box's text sits: centred in a one-line box.
double first_baseline(double top)
{
    const Font &f = patcher_font();
    // Half of the height left over goes above the line, then the ascent leads down to the
    // baseline. Boxes with several lines start at the same place and step down from there.
    return top + (ONE_LINE_BOX_HEIGHT - f.line_height) / 2 + f.ascent;
}

// Ports stick out past the box's upper and lower edges, so they have to be drawn without the box's
// clip.
void draw_ports(Canvas &canvas, const PatchRect &r, int count, bool top)
{
    for (int i = 0; i < count; ++i) {
        double x = port_left(r, i, count);
        canvas.fill(x, top ? r.y - 1 : r.y + r.h - PORT_HEIGHT + 1, PORT_WIDTH, PORT_HEIGHT + 1, kPort);
    }
}

// Paints one box, moved down by `dy`. `path` is the box's id in `shown`; a text found there
// replaces the default for message, number, toggle and menu boxes, even when it is empty.
void draw_box(Canvas &canvas, const PatchBox &b, double dy, const std::map<std::string, std::string> &shown,
              const std::string &path)
{
    PatchRect r = b.rect;
    r.y += dy;
    const std::string &mc = b.maxclass;
    auto shown_text = [&](const std::string &fallback) {
        auto found = shown.find(path);
        return found != shown.end() ? found->second : fallback;
    };
    Colour text_colour = kText;
    colour_of(b.record, "textcolor", text_colour);
    if (mc == "panel") {
        Colour fill = kPanel;
        // The first key wins; bgcolor is read only when it is absent or no usable colour. A panel
        // gets neither frame nor ports.
        if (!colour_of(b.record, "bgfillcolor_color", fill))
            colour_of(b.record, "bgcolor", fill);
        canvas.fill(r.x, r.y, r.w, r.h, fill);
        return;
    }
    if (mc == "comment") {
        Colour c = kComment;
        colour_of(b.record, "textcolor", c);
        std::vector<std::string> lines = wrap_text(b.text, r.w - 2 * BOX_TEXT_PADDING);
        double baseline = first_baseline(r.y);
        // Text that needs more room than the comment has is cut off at its edge, not drawn over
        // its neighbours.
        canvas.clip(r.x, r.y, r.w, r.h);
        for (const std::string &l : lines) {
            canvas.text(l, r.x + BOX_TEXT_PADDING, baseline, c);
            baseline += line_step();
        }
        canvas.unclip();
        return;
    }
    Colour fill = mc == "message" ? kMessageFill : kObjectFill;
    colour_of(b.record, "bgcolor", fill);
    if (mc == "message") {  // the host wraps a message box's text at blanks and grows the box downwards
        std::vector<std::string> lines = wrap_text(shown_text(b.text), r.w - 2 * BOX_TEXT_PADDING);
        // The box never gets smaller than the file says, only taller when the wrapped text needs
        // more lines.
        double h = std::max(r.h, static_cast<double>(box_height(static_cast<int>(lines.size()))));
        canvas.fill(r.x, r.y, r.w, h, fill);
        canvas.frame(r.x, r.y, r.w, h, kBorder);
        canvas.clip(r.x + 1, r.y + 1, r.w - 2, h - 2);
        double baseline = first_baseline(r.y);
        for (const std::string &l : lines) {
            canvas.text(l, r.x + BOX_TEXT_PADDING, baseline, text_colour);
            baseline += line_step();
        }
        canvas.unclip();
        draw_ports(canvas, r, b.inlets, true);
        // The outlets belong to the lower edge of the grown box, while the inlets above use the
        // upper edge, which does not move.
        draw_ports(canvas, {r.x, r.y, r.w, h}, b.outlets, false);
        return;
    }
    canvas.fill(r.x, r.y, r.w, r.h, fill);
    canvas.frame(r.x, r.y, r.w, r.h, kBorder);
    // One pixel in from each side, so long text cannot paint over the frame.
    canvas.clip(r.x + 1, r.y + 1, r.w - 2, r.h - 2);
    if (mc == "number" || mc == "flonum") {
        canvas.triangle_right(r.x + 3, r.y + (r.h - 12) / 2, 12, kTriangle);
        canvas.text(shown_text(mc == "number" ? "0" : "0."), r.x + kNumberTextInset, first_baseline(r.y), text_colour);
    } else if (mc == "toggle") {
        // Any text other than "0" counts as on; a toggle the play recorded nothing for is drawn
        // off.
        if (shown_text("0") != "0") {  // on: a cross corner to corner
            canvas.line({r.x + 4, r.y + 4}, {r.x + r.w - 4, r.y + r.h - 4}, 1.5, text_colour);
            canvas.line({r.x + 4, r.y + r.h - 4}, {r.x + r.w - 4, r.y + 4}, 1.5, text_colour);
        }
    } else if (mc == "umenu") {
        // Without a played value the menu shows its first string that is not empty, or nothing
        // when it has none.
        std::string first;
        for (const auto &item : b.record.value("items", nlohmann::json::array()))
            if (item.is_string() && first.empty())
                first = item.get<std::string>();
        canvas.text(shown_text(first), r.x + BOX_TEXT_PADDING, first_baseline(r.y), text_colour);
        canvas.triangle_right(r.x + r.w - 14, r.y + (r.h - 12) / 2, 12, kTriangle);
    } else if (mc == "newobj") {
        canvas.text(b.text, r.x + BOX_TEXT_PADDING, first_baseline(r.y), text_colour);
    } else if (mc != "inlet" && mc != "outlet") {
        canvas.text(mc, r.x + BOX_TEXT_PADDING, first_baseline(r.y), text_colour);
    }
    canvas.unclip();
    draw_ports(canvas, r, b.inlets, true);
    draw_ports(canvas, r, b.outlets, false);
}

}  // namespace

// Makes a tab's name usable in a file name: "a b" becomes "a-b" and "a/b" becomes "a_b". Each byte
// outside the plain set is replaced by itself, so a character of several bytes gives several
// underscores.
std::string tab_file_name(const std::string &tab, size_t index)
{
    std::string name;
    for (char c : tab) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        name += plain ? c : c == ' ' ? '-' : '_';
    }
    // An empty name, or one made only of dots, becomes the tab's position counted from one, such
    // as "tab1".
    return name.empty() || name.find_first_not_of('.') == std::string::npos ? "tab" + std::to_string(index + 1) : name;
}

Image draw_tab(const Patcher &patcher, const std::vector<Tab> &tabs, size_t current,
               const std::map<std::string, std::string> &shown)
{
    const Tab &tab = tabs.at(current);
    // A tab without a box stands for an untabbed patcher: no bar is drawn and the boxes keep their
    // own heights.
    bool tabbed = tab.box != nullptr;
    double bar = tabbed ? TAB_BAR_HEIGHT : 0;
    constexpr double margin = 20;
    Point corner = extent(*tab.patcher);
    // The window as the file sizes it, grown to show every box; never absurdly large.
    int width = static_cast<int>(std::clamp(std::ceil(std::max(patcher.rect.w, corner.x + margin)), 100.0, 4000.0));
    // The bar is added to the boxes' extent but not to the window's height from the file. The
    // margin works as for the width: boxes reaching to 790 in a window 800 wide make the image 810
    // wide.
    int height = static_cast<int>(std::clamp(std::ceil(std::max(patcher.rect.h, bar + corner.y + margin)), 60.0, 4000.0));
    Canvas canvas(width, height);
    canvas.fill(0, 0, width, height, kCanvas);

    if (tabbed) {
        canvas.fill(0, 0, width, bar, kTabBar);
        double x = TAB_BAR_LEFT;
        for (size_t i = 0; i < tabs.size(); ++i) {
            double w = tab_width(tabs[i].name);
            bool here = i == current;
            canvas.fill(x, 4, w, bar - 4, here ? kTabCurrent : kTab);
            if (here)
                canvas.fill(x, bar - 3, w, 3, kTabAccent);
            canvas.text(tabs[i].name, x + TAB_PADDING / 2, first_baseline(4) - 1, here ? Colour{255, 255, 255} : Colour{190, 190, 190});
            x += w + TAB_GAP;
        }
    }
    const Patcher &p = *tab.patcher;
    // Panels are backgrounds, so they go first wherever they stand in the file; within each pass
    // the file's order decides what lies on top.
    for (const PatchBox &b : p.boxes)
        if (b.maxclass == "panel" && !b.record.value("hidden", 0))
            draw_box(canvas, b, bar, shown, b.id);
    for (const PatchBox &b : p.boxes)
        if (b.maxclass != "panel" && !b.record.value("hidden", 0))
            draw_box(canvas, b, bar, shown, b.id);
    // Cords over the boxes, as the host draws them: a cord across a box shows.
    for (const PatchLine &l : p.lines) {
        const PatchBox *from = p.box(l.from), *to = p.box(l.to);
        // A cord naming a box that does not exist has no end to draw to and is left out.
        if (!from || !to)
            continue;
        Point a = outlet_point(*from, l.outlet), b = inlet_point(*to, l.inlet);
        canvas.line({a.x, a.y + bar}, {b.x, b.y + bar}, 1.5, kCord);
    }
    return canvas.take();
}

// Returns the paths written, in tab order. With "help.png" a tab named "basic" goes to
// "help-basic.png", and an untabbed patcher to "help.png" itself. A failed write throws, and
// images already written stay on disk.
std::vector<std::string> render_patcher(const Patcher &patcher, const std::string &png_path, const PlayResult *played)
{
    std::vector<Tab> tabs = tabs_of(patcher);
    std::string stem = png_path.size() > 4 && png_path.compare(png_path.size() - 4, 4, ".png") == 0
                           ? png_path.substr(0, png_path.size() - 4)
                           : png_path;
    std::vector<std::string> written;
    for (size_t i = 0; i < tabs.size(); ++i) {
        std::map<std::string, std::string> shown;
        // Played texts are used only if the play has as many tabs and the same name at this
        // position; otherwise the boxes show what the file gives them.
        if (played && played->tabs.size() == tabs.size() && played->tabs[i].name == tabs[i].name)
            shown = played->tabs[i].shown;
        Image image = draw_tab(patcher, tabs, i, shown);
        std::string path = tabs[i].box ? stem + "-" + tab_file_name(tabs[i].name, i) + ".png" : png_path;
        // The last argument is the length of a row in bytes; rows follow each other without
        // padding. A result of zero means failure.
        if (!stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3))
            throw std::runtime_error("cannot write " + path);
        written.push_back(path);
    }
    return written;
}

}  // namespace kelvane_docs

namespace kelvane_docs {

void write_icon(const std::string &png_path)
{
    // The package's mark, in the patcher's own look: a device box whose cord runs down to a
    // message box, on the patcher's grey.
    constexpr int SIZE = 256;
    Canvas canvas(SIZE, SIZE);
    canvas.fill(0, 0, SIZE, SIZE, kCanvas);
    PatchRect device{40, 48, 176, 56}, shown{88, 160, 128, 48};
    // Runs from (50, 104) to (98, 160) and is drawn before the boxes, which then cover its thick
    // ends.
    canvas.line({device.x + 10, device.y + device.h}, {shown.x + 10, shown.y}, 4, kCord);
    canvas.fill(device.x, device.y, device.w, device.h, kObjectFill);
    canvas.frame(device.x, device.y, device.w, device.h, kBorder);
    canvas.fill(shown.x, shown.y, shown.w, shown.h, kMessageFill);
    canvas.frame(shown.x, shown.y, shown.w, shown.h, kBorder);
    // Three inlets: at 40 and 196 on the device box and at 88 on the message box. The x value
    // alone tells which box is meant, so neither device inlet may share the message box's x.
    for (double x : {device.x, device.x + device.w - 20, shown.x})
        canvas.fill(x, x == shown.x ? shown.y : device.y, 20, 6, kText);
    // The outlet, where the cord starts, sits just inside the device box's lower edge.
    canvas.fill(device.x, device.y + device.h - 6, 20, 6, kText);
    Image image = canvas.take();
    if (!stbi_write_png(png_path.c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3))
        throw std::runtime_error("cannot write " + png_path);
}

}  // namespace kelvane_docs
