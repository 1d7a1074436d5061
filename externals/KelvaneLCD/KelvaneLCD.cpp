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

const MessageRow messages[] = {
    PROPERTY_WITH_LIMITS(KelvaneLCD, Backlight),
    PROPERTY_WITH_LIMITS(KelvaneLCD, Contrast),
    PROPERTY(KelvaneLCD, CursorBlink),
    PROPERTY(KelvaneLCD, CursorOn),
    PROPERTY(KelvaneLCD, FrameBuffer),
    ASYNC_SETTER(KelvaneLCD, FrameBuffer),
    GETTER(KelvaneLCD, Height),
    GETTER(KelvaneLCD, Width),
    ENUM_PROPERTY(KelvaneLCD, ScreenSize, "LCDScreenSize"),
    PROPERTY(KelvaneLCD, Sleeping),

    message_row("setAutoFlush", &set_auto_flush, A_LONG),
    DRAWING_ACTION(KelvaneLCD, clear),
    message_row("copy", &copy_area, A_GIMME),
    DRAWING_ACTION(KelvaneLCD, drawLine, LongArg, LongArg, LongArg, LongArg),
    DRAWING_ACTION(KelvaneLCD, drawPixel, LongArg, LongArg, EnumArg),
    DRAWING_ACTION(KelvaneLCD, drawRect, LongArg, LongArg, LongArg, LongArg, LongArg, LongArg),
    GETTER_WITH_ARG(KelvaneLCD, FontSize, EnumArg),
    ACTION_WITH_ARGS(KelvaneLCD, setFontSize, EnumArg, LongArg, LongArg),
    ACTION_WITH_ARGS(KelvaneLCD, saveFrameBuffer, LongArg),
    GETTER_WITH_ARG(KelvaneLCD, MaxCharacters, EnumArg),
    ACTION(KelvaneLCD, flush),
    ACTION(KelvaneLCD, initialize),
    message_row("setCharacterBitmap", &set_character_bitmap, A_GIMME),
    message_row("writeText", &write_text, A_SYM, A_LONG, A_LONG, A_SYM),
    message_row("writeBitmap", &write_bitmap, A_GIMME),
};

}  // namespace

KELVANE_EXTERNAL_MAIN
{
    return register_channel_class(lcd, messages);
}
