/* RFID reader channel class. */
#ifndef KELVANE22_RFID_H
#define KELVANE22_RFID_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The tag text is valid only during the call. */
typedef void (*KelvaneRFID_OnTagHandler)(KelvaneHandle channel, void *ctx, const char *tag, int32_t protocol);
typedef void (*KelvaneRFID_OnTagLostHandler)(KelvaneHandle channel, void *ctx, const char *tag, int32_t protocol);

KELVANE22_API int32_t KelvaneRFID_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneRFID_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneRFID_getAntennaEnabled(KelvaneHandle channel, int32_t *enabled);
KELVANE22_API int32_t KelvaneRFID_setAntennaEnabled(KelvaneHandle channel, int32_t enabled);
KELVANE22_API int32_t KelvaneRFID_getTagPresent(KelvaneHandle channel, int32_t *present);
/* Copies the last tag read, terminated, into tag (tag_size bytes); refuses with KELVANE_EINVAL,
 * leaving the buffer untouched, when it does not fit, and with KELVANE_ENOENT before any tag. */
KELVANE22_API int32_t KelvaneRFID_getLastTag(KelvaneHandle channel, char *tag, size_t tag_size, int32_t *protocol);
/* Writes tag to the tag in the field; a non-zero lock_tag makes it read-only from then on. */
KELVANE22_API int32_t KelvaneRFID_write(KelvaneHandle channel, const char *tag, int32_t protocol, int32_t lock_tag);

KELVANE22_API int32_t KelvaneRFID_setOnTagHandler(KelvaneHandle channel, KelvaneRFID_OnTagHandler handler, void *ctx);
KELVANE22_API int32_t KelvaneRFID_setOnTagLostHandler(KelvaneHandle channel, KelvaneRFID_OnTagLostHandler handler,
                                                      void *ctx);

#ifdef __cplusplus
}
#endif

#endif
