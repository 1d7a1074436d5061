/* Infrared receiver channel class. */
#ifndef KELVANE22_IR_H
#define KELVANE22_IR_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A decoded code: its text (hexadecimal digits, valid only during the call), its length in
 * bits and whether it repeats the code before it (a button held down: 1, else 0). */
typedef void (*KelvaneIR_OnCodeHandler)(KelvaneHandle channel, void *ctx, const char *code, uint32_t bit_count,
                                        int32_t is_repeat);

KELVANE22_API int32_t KelvaneIR_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneIR_delete(KelvaneHandle *channel);

/* Copies the last code received, terminated, into code (code_size bytes) and its bit count;
 * refuses with KELVANE_EINVAL, leaving the buffer untouched, when it does not fit, and with
 * KELVANE_ENOENT before any code. */
KELVANE22_API int32_t KelvaneIR_getLastCode(KelvaneHandle channel, char *code, size_t code_size, uint32_t *bit_count);

KELVANE22_API int32_t KelvaneIR_setOnCodeHandler(KelvaneHandle channel, KelvaneIR_OnCodeHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
