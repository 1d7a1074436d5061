/* Graphic LCD channel class. It reports no data events.
 *
 * Drawing goes into the active frame buffer (FrameBuffer); `flush` shows the active frame
 * buffer on the screen. Coordinates are in pixels from the top left corner and must lie on
 * the screen (else KELVANE_EOUTOFRANGE); whatever reaches past an edge is clipped. Pixel
 * values of bitmaps and character bitmaps are on when non-zero, row by row from the top. */
#ifndef KELVANE22_LCD_H
#define KELVANE22_LCD_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

KELVANE22_API int32_t KelvaneLCD_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneLCD_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneLCD_getBacklight(KelvaneHandle channel, double *backlight);
KELVANE22_API int32_t KelvaneLCD_setBacklight(KelvaneHandle channel, double backlight);
KELVANE22_API int32_t KelvaneLCD_getMinBacklight(KelvaneHandle channel, double *backlight);
KELVANE22_API int32_t KelvaneLCD_getMaxBacklight(KelvaneHandle channel, double *backlight);
KELVANE22_API int32_t KelvaneLCD_getContrast(KelvaneHandle channel, double *contrast);
KELVANE22_API int32_t KelvaneLCD_setContrast(KelvaneHandle channel, double contrast);
KELVANE22_API int32_t KelvaneLCD_getMinContrast(KelvaneHandle channel, double *contrast);
KELVANE22_API int32_t KelvaneLCD_getMaxContrast(KelvaneHandle channel, double *contrast);
KELVANE22_API int32_t KelvaneLCD_getCursorBlink(KelvaneHandle channel, int32_t *cursor_blink);
KELVANE22_API int32_t KelvaneLCD_setCursorBlink(KelvaneHandle channel, int32_t cursor_blink);
KELVANE22_API int32_t KelvaneLCD_getCursorOn(KelvaneHandle channel, int32_t *cursor_on);
KELVANE22_API int32_t KelvaneLCD_setCursorOn(KelvaneHandle channel, int32_t cursor_on);
KELVANE22_API int32_t KelvaneLCD_getFrameBuffer(KelvaneHandle channel, int32_t *frame_buffer);
KELVANE22_API int32_t KelvaneLCD_setFrameBuffer(KelvaneHandle channel, int32_t frame_buffer);
KELVANE22_API int32_t KelvaneLCD_setFrameBuffer_async(KelvaneHandle channel, int32_t frame_buffer,
                                                      Kelvane_AsyncCallback done, void *ctx);
KELVANE22_API int32_t KelvaneLCD_getHeight(KelvaneHandle channel, int32_t *height);
KELVANE22_API int32_t KelvaneLCD_getWidth(KelvaneHandle channel, int32_t *width);
/* Changing the screen size clears every frame buffer and the screen. */
KELVANE22_API int32_t KelvaneLCD_getScreenSize(KelvaneHandle channel, int32_t *screen_size);
KELVANE22_API int32_t KelvaneLCD_setScreenSize(KelvaneHandle channel, int32_t screen_size);
KELVANE22_API int32_t KelvaneLCD_getSleeping(KelvaneHandle channel, int32_t *sleeping);
KELVANE22_API int32_t KelvaneLCD_setSleeping(KelvaneHandle channel, int32_t sleeping);

/* Turns every pixel of the active frame buffer off. */
KELVANE22_API int32_t KelvaneLCD_clear(KelvaneHandle channel);
/* Copies the rectangle (x1, y1)-(x2, y2) of one frame buffer to (dest_x, dest_y) of another
 * (or the same); a non-zero `inverted` turns each copied pixel over. */
KELVANE22_API int32_t KelvaneLCD_copy(KelvaneHandle channel, int32_t source_frame_buffer, int32_t dest_frame_buffer,
                                      int32_t source_x1, int32_t source_y1, int32_t source_x2, int32_t source_y2,
                                      int32_t dest_x, int32_t dest_y, int32_t inverted);
KELVANE22_API int32_t KelvaneLCD_drawLine(KelvaneHandle channel, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
/* `state` is an LCDPixelState value: off, on or inverted. */
KELVANE22_API int32_t KelvaneLCD_drawPixel(KelvaneHandle channel, int32_t x, int32_t y, int32_t state);
/* Corners (x1, y1) and (x2, y2) included; a non-zero `filled` fills it, else only its outline
 * is drawn; a non-zero `inverted` turns those pixels off instead of on. */
KELVANE22_API int32_t KelvaneLCD_drawRect(KelvaneHandle channel, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                          int32_t filled, int32_t inverted);
/* The character cell of an LCDFont value: its width and height in pixels. */
KELVANE22_API int32_t KelvaneLCD_getFontSize(KelvaneHandle channel, int32_t font, int32_t *width, int32_t *height);
/* Only the user fonts can be given another cell; that forgets their defined characters. */
KELVANE22_API int32_t KelvaneLCD_setFontSize(KelvaneHandle channel, int32_t font, int32_t width, int32_t height);
/* Keeps a copy of a frame buffer that `initialize` brings back. */
KELVANE22_API int32_t KelvaneLCD_saveFrameBuffer(KelvaneHandle channel, int32_t frame_buffer);
/* How many characters of the font fit on one line of the screen. */
KELVANE22_API int32_t KelvaneLCD_getMaxCharacters(KelvaneHandle channel, int32_t font, int32_t *max_characters);
/* Shows the active frame buffer on the screen. */
KELVANE22_API int32_t KelvaneLCD_flush(KelvaneHandle channel);
/* Restores every frame buffer from its saved copy (blank when never saved) and shows the
 * active one. */
KELVANE22_API int32_t KelvaneLCD_initialize(KelvaneHandle channel);
/* Defines the first character of `character` in the font; `bitmap` holds width x height
 * pixel values of the font's cell. */
KELVANE22_API int32_t KelvaneLCD_setCharacterBitmap(KelvaneHandle channel, int32_t font, const char *character,
                                                    const uint8_t *bitmap);
/* Writes the text in one line from (x, y), each character filling its cell. */
KELVANE22_API int32_t KelvaneLCD_writeText(KelvaneHandle channel, int32_t font, int32_t x, int32_t y,
                                           const char *text);
/* `bitmap` holds width x height pixel values. */
KELVANE22_API int32_t KelvaneLCD_writeBitmap(KelvaneHandle channel, int32_t x, int32_t y, int32_t width,
                                             int32_t height, const uint8_t *bitmap);

#ifdef __cplusplus
}
#endif

#endif
