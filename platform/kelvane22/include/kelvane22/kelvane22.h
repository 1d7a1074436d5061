/* Device library interface: the calls common to every channel class, the enumeration names
 * and the error descriptions. Each channel class has a header of its own beside this one. */
#ifndef KELVANE22_H
#define KELVANE22_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#  if defined(KELVANE22_BUILDING)
#    define KELVANE22_API __declspec(dllexport)
#  else
#    define KELVANE22_API __declspec(dllimport)
#  endif
#else
#  define KELVANE22_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KelvaneChannel *KelvaneHandle;

typedef void (*Kelvane_OnAttachHandler)(KelvaneHandle channel, void *ctx);
typedef void (*Kelvane_OnDetachHandler)(KelvaneHandle channel, void *ctx);
typedef void (*Kelvane_OnErrorHandler)(KelvaneHandle channel, void *ctx, int32_t code, const char *description);
typedef void (*Kelvane_AsyncCallback)(KelvaneHandle channel, void *ctx, int32_t result);

/* The unit of a sensor value, passed with sensor changes; its content is the library's. */
typedef struct KelvaneUnitInfo KelvaneUnitInfo;

/* Result codes. 0 is success. */
#define KELVANE_OK 0x00
#define KELVANE_EPERM 0x01          /* not permitted in the channel's present state */
#define KELVANE_ENOENT 0x02         /* no such property or entity */
#define KELVANE_ETIMEDOUT 0x03      /* timed out */
#define KELVANE_EIO 0x05            /* input or output error */
#define KELVANE_EEXIST 0x06         /* already exists */
#define KELVANE_EBUSY 0x10          /* busy */
#define KELVANE_EINVAL 0x15         /* invalid argument; the core reuses it for its own argument failures */
#define KELVANE_EUNSUPPORTED 0x14   /* not supported by this channel */
#define KELVANE_EOUTOFRANGE 0x33    /* value outside the device's limits */
#define KELVANE_ENOTATTACHED 0x34   /* device not attached */
#define KELVANE_EBADVALUE 0x37      /* not a value of the property's enumeration */
#define KELVANE_ECLOSED 0x38        /* channel not open */
#define KELVANE_EUNKNOWNVALUE 0x3c  /* the device has no valid value to give (yet) */

KELVANE22_API int32_t Kelvane_open(KelvaneHandle channel);

KELVANE22_API int32_t Kelvane_setOnAttachHandler(KelvaneHandle channel, Kelvane_OnAttachHandler handler, void *ctx);
KELVANE22_API int32_t Kelvane_setOnDetachHandler(KelvaneHandle channel, Kelvane_OnDetachHandler handler, void *ctx);
KELVANE22_API int32_t Kelvane_setOnErrorHandler(KelvaneHandle channel, Kelvane_OnErrorHandler handler, void *ctx);

KELVANE22_API int32_t Kelvane_getLibraryVersion(const char **version);
KELVANE22_API int32_t Kelvane_getErrorDescription(int32_t code, const char **description);
KELVANE22_API const char *Kelvane_enumString(const char *type_name, int32_t value);
KELVANE22_API int32_t Kelvane_enumFromString(const char *text);

KELVANE22_API int32_t Kelvane_getAttached(KelvaneHandle channel, int32_t *attached);
KELVANE22_API int32_t Kelvane_getIsChannel(KelvaneHandle channel, int32_t *is_channel);
KELVANE22_API int32_t Kelvane_getIsLocal(KelvaneHandle channel, int32_t *is_local);
KELVANE22_API int32_t Kelvane_setIsLocal(KelvaneHandle channel, int32_t is_local);
KELVANE22_API int32_t Kelvane_getIsRemote(KelvaneHandle channel, int32_t *is_remote);
KELVANE22_API int32_t Kelvane_setIsRemote(KelvaneHandle channel, int32_t is_remote);
KELVANE22_API int32_t Kelvane_getServerName(KelvaneHandle channel, const char **name);
KELVANE22_API int32_t Kelvane_setServerName(KelvaneHandle channel, const char *name);
KELVANE22_API int32_t Kelvane_getServerPeerName(KelvaneHandle channel, const char **name);
KELVANE22_API int32_t Kelvane_getServerHostname(KelvaneHandle channel, const char **hostname);
KELVANE22_API int32_t Kelvane_getServerUniqueName(KelvaneHandle channel, const char **name);
KELVANE22_API int32_t Kelvane_getChannel(KelvaneHandle channel, int32_t *index);
KELVANE22_API int32_t Kelvane_setChannel(KelvaneHandle channel, int32_t index);
KELVANE22_API int32_t Kelvane_getChannelClass(KelvaneHandle channel, int32_t *channel_class);
KELVANE22_API int32_t Kelvane_getChannelClassName(KelvaneHandle channel, const char **name);
KELVANE22_API int32_t Kelvane_getChannelName(KelvaneHandle channel, const char **name);
KELVANE22_API int32_t Kelvane_getChannelSubclass(KelvaneHandle channel, int32_t *subclass);
KELVANE22_API int32_t Kelvane_getDeviceClass(KelvaneHandle channel, int32_t *device_class);
KELVANE22_API int32_t Kelvane_getDeviceClassName(KelvaneHandle channel, const char **name);
KELVANE22_API int32_t Kelvane_getDeviceID(KelvaneHandle channel, int32_t *device_id);
KELVANE22_API int32_t Kelvane_getDeviceLabel(KelvaneHandle channel, const char **label);
KELVANE22_API int32_t Kelvane_setDeviceLabel(KelvaneHandle channel, const char *label);
KELVANE22_API int32_t Kelvane_getDeviceName(KelvaneHandle channel, const char **name);
KELVANE22_API int32_t Kelvane_getDeviceSerialNumber(KelvaneHandle channel, int32_t *serial_number);
KELVANE22_API int32_t Kelvane_setDeviceSerialNumber(KelvaneHandle channel, int32_t serial_number);
KELVANE22_API int32_t Kelvane_getDeviceSKU(KelvaneHandle channel, const char **sku);
KELVANE22_API int32_t Kelvane_getDeviceVersion(KelvaneHandle channel, int32_t *version);
KELVANE22_API int32_t Kelvane_getIsHubPortDevice(KelvaneHandle channel, int32_t *is_hub_port_device);
KELVANE22_API int32_t Kelvane_setIsHubPortDevice(KelvaneHandle channel, int32_t is_hub_port_device);
KELVANE22_API int32_t Kelvane_getHubPort(KelvaneHandle channel, int32_t *hub_port);
KELVANE22_API int32_t Kelvane_setHubPort(KelvaneHandle channel, int32_t hub_port);
KELVANE22_API int32_t Kelvane_getHubPortCount(KelvaneHandle channel, int32_t *count);

#ifdef __cplusplus
}
#endif

#endif
