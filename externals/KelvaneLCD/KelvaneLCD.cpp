#include "argument_lists.h"
#include "channel_object.h"
#include "text_escapes.h"

#include <kelvane22/LCD.h>

using namespace kelvane;

namespace {

const ChannelClass lcd{
    "KelvaneLCD",
    KelvaneLCD_create,
    KelvaneLCD_delete,
    ONE_OUTLET | AUTO_FLUSH,
    "Draw on a graphic LCD",
    "Writes text, draws lines, rectangles and pixels, and sets backlight and contrast of a graphic LCD channel; drawing actions are flushed to the screen automatically unless switched off.",
    {"Identification and display"},
};

using Drawing = AutoFlush<&KelvaneLCD_flush, "KelvaneLCD_flush">;

constexpr size_t PIXEL_BUFFER = 1024;
constexpr size_t TEXT_BUFFER = 101;  // at most 100 characters and the terminator

void copy_area(void *self, t_symbol *, long argc, t_atom *argv)
{
    if (!list_accepted(check_fixed_list(argc, argv, 9), "copy", 0))
        return;
    int32_t v[9];
    for (int i = 0; i < 9; ++i)
        v[i] = static_cast<int32_t>(argv[i].a_w.w_long);
    ChannelObject *x = as_channel(self);
    Drawing::finish(x, KelvaneLCD_copy(handle_of(x), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]),
                    "KelvaneLCD_copy");
}

void set_character_bitmap(void *self, t_symbol *, long argc, t_atom *argv)
{
    if (!list_accepted(check_named_list(argc, argv), "setCharacterBitmap", PIXEL_BUFFER))
        return;
    ChannelObject *x = as_channel(self);
    int32_t font = Kelvane_enumFromString(argv[0].a_w.w_sym->s_name);
    int32_t width = 0, height = 0;
    if (int32_t code = KelvaneLCD_getFontSize(handle_of(x), font, &width, &height)) {
        post_error(code, "KelvaneLCD_getFontSize() failed");
        return;
    }
    if (!list_accepted(check_count(argc - 2, width, height, PIXEL_BUFFER), "setCharacterBitmap", PIXEL_BUFFER))
        return;
    uint8_t pixels[PIXEL_BUFFER];
    low_bytes(argv + 2, argc - 2, pixels);
    const char character[2] = {static_cast<char>(argv[1].a_w.w_long & 0xff), '\0'};
    if (int32_t code = KelvaneLCD_setCharacterBitmap(handle_of(x), font, character, pixels))
        post_error(code, "KelvaneLCD_setCharacterBitmap() failed");
}

void write_text(void *self, t_symbol *font_name, t_atom_long left, t_atom_long top, t_symbol *text)
{
    char buffer[TEXT_BUFFER];
    copy_decoded(buffer, sizeof buffer, text->s_name);
    int32_t font = Kelvane_enumFromString(font_name->s_name);
    ChannelObject *x = as_channel(self);
    Drawing::finish(x,
                    KelvaneLCD_writeText(handle_of(x), font, static_cast<int32_t>(left), static_cast<int32_t>(top), buffer),
                    "KelvaneLCD_writeText");
}

void write_bitmap(void *self, t_symbol *, long argc, t_atom *argv)
{
    if (!list_accepted(check_sized_list(argc, argv, 4, PIXEL_BUFFER), "writeBitmap", PIXEL_BUFFER))
        return;
    uint8_t pixels[PIXEL_BUFFER];
    low_bytes(argv + 4, argc - 4, pixels);
    ChannelObject *x = as_channel(self);
    int32_t v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = static_cast<int32_t>(argv[i].a_w.w_long);
    Drawing::finish(x, KelvaneLCD_writeBitmap(handle_of(x), v[0], v[1], v[2], v[3], pixels), "KelvaneLCD_writeBitmap");
}

constexpr kelvane_argument_record auto_flush_arguments[] = {{"on", A_LONG, nullptr}};
constexpr kelvane_argument_record copy_arguments[] = {
    {"source", A_LONG, nullptr}, {"destination", A_LONG, nullptr}, {"x1", A_LONG, nullptr},
    {"y1", A_LONG, nullptr},     {"x2", A_LONG, nullptr},          {"y2", A_LONG, nullptr},
    {"x", A_LONG, nullptr},      {"y", A_LONG, nullptr},           {"inverted", A_LONG, nullptr}};
constexpr kelvane_argument_record character_bitmap_arguments[] = {
    {"font", A_SYM, "LCDFont"}, {"character", A_LONG, nullptr}, {"pixels", A_GIMME, nullptr}};
constexpr kelvane_argument_record write_text_arguments[] = {
    {"font", A_SYM, "LCDFont"}, {"x", A_LONG, nullptr}, {"y", A_LONG, nullptr}, {"text", A_SYM, nullptr}};
constexpr kelvane_argument_record write_bitmap_arguments[] = {{"x", A_LONG, nullptr},
                                                              {"y", A_LONG, nullptr},
                                                              {"width", A_LONG, nullptr},
                                                              {"height", A_LONG, nullptr},
                                                              {"pixels", A_GIMME, nullptr}};

const MessageRow messages[] = {
    PROPERTY_WITH_LIMITS(KelvaneLCD, Backlight, "brightness", "the brightness of the backlight (0 off, 1 full)"),
    PROPERTY_WITH_LIMITS(KelvaneLCD, Contrast, "contrast", "the contrast of the screen (0 to 1)"),
    SWITCH_PROPERTY(KelvaneLCD, CursorBlink, "on", "whether the cursor blinks (1) or not (0)"),
    SWITCH_PROPERTY(KelvaneLCD, CursorOn, "on", "whether the cursor is shown (1) or not (0)"),
    PROPERTY(KelvaneLCD, FrameBuffer, "buffer",
             "the active frame buffer, the one that drawing goes into and flush shows, by its number"),
    ASYNC_SETTER(KelvaneLCD, FrameBuffer, "buffer", "the active frame buffer"),
    GETTER(KelvaneLCD, Height, "the height of the screen, in pixels"),
    GETTER(KelvaneLCD, Width, "the width of the screen, in pixels"),
    ENUM_PROPERTY(KelvaneLCD, ScreenSize, "LCDScreenSize", "size",
                  "the size of the screen attached, in pixels across by down"),
    SWITCH_PROPERTY(KelvaneLCD, Sleeping, "on", "whether the screen sleeps, dark and showing nothing (1), or is awake (0)"),

    message_row("setAutoFlush", &set_auto_flush,
                "Switches on (1) or off (0) the flush that follows each drawing, so that it shows at once; a new "
                "object starts with it on.",
                auto_flush_arguments, KELVANE_MESSAGE_SETTER)
        .as_switch(),
    DRAWING_ACTION(KelvaneLCD, clear, "Turns every pixel of the active frame buffer off."),
    list_message_row("copy", &copy_area,
                     "Copies the rectangle from (x1, y1) to (x2, y2) of the source frame buffer to (x, y) of the "
                     "destination; an inverted of 1 turns each copied pixel over.",
                     copy_arguments),
    DRAWING_ACTION(KelvaneLCD, drawLine, "Draws a line from (x1, y1) to (x2, y2).", LongArg<"x1">, LongArg<"y1">,
                   LongArg<"x2">, LongArg<"y2">),
    DRAWING_ACTION(KelvaneLCD, drawPixel, "Sets the pixel at (x, y) on, off or inverted.", LongArg<"x">,
                   LongArg<"y">, EnumArg<"state", "LCDPixelState">),
    DRAWING_ACTION(KelvaneLCD, drawRect,
                   "Draws the rectangle from (x1, y1) to (x2, y2), corners included: filled when filled is 1, else its "
                   "outline; an inverted of 1 turns its pixels off instead of on.",
                   LongArg<"x1">, LongArg<"y1">, LongArg<"x2">, LongArg<"y2">, LongArg<"filled">,
                   LongArg<"inverted">),
    GETTER_WITH_ARG(KelvaneLCD, FontSize, "Reports the width and height of a character of the font, in pixels.",
                    EnumArg<"font", "LCDFont">),
    ACTION_WITH_ARGS(KelvaneLCD, setFontSize,
                     "Sets the width and height of a character of a user font, in pixels; its characters are "
                     "forgotten.",
                     EnumArg<"font", "LCDFont">, LongArg<"width">, LongArg<"height">),
    ACTION_WITH_ARGS(KelvaneLCD, saveFrameBuffer, "Keeps a copy of the frame buffer, which initialize brings back.",
                     LongArg<"buffer">),
    GETTER_WITH_ARG(KelvaneLCD, MaxCharacters, "Reports how many characters of the font fit on one line of the screen.",
                    EnumArg<"font", "LCDFont">),
    ACTION(KelvaneLCD, flush, "Shows the active frame buffer on the screen."),
    ACTION(KelvaneLCD, initialize,
           "Brings back every frame buffer as last saved (blank if never saved) and shows the active one."),
    list_message_row("setCharacterBitmap", &set_character_bitmap,
                     "Defines how a character of the font looks: its code, then one pixel value (1 on, 0 off) for "
                     "each pixel of the font's character, row by row from the top.",
                     character_bitmap_arguments, KELVANE_MESSAGE_SETTER),
    message_row("writeText", &write_text,
                "Writes the text in one line from (x, y) in the font; ~HH writes the character of hexadecimal code "
                "HH, ~~ a tilde.",
                write_text_arguments),
    list_message_row("writeBitmap", &write_bitmap,
                     "Draws a bitmap of width by height pixels at (x, y): one pixel value (1 on, 0 off) for each, row "
                     "by row from the top.",
                     write_bitmap_arguments),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(lcd, messages);
}
