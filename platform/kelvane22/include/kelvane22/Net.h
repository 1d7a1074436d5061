/* Network device servers: the library keeps a list of the servers it connects to, each with a
 * name, an address, a port and an optional password, and can discover servers of a type on the
 * local network by itself. These calls need no channel. */
#ifndef KELVANE22_NET_H
#define KELVANE22_NET_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Server types that discovery looks for. */
#define KELVANE_SERVER_TYPE_WEB 1
#define KELVANE_SERVER_TYPE_DEVICE 2

/* Adds a server: a non-empty name not in the list yet (else KELVANE_EINVAL, KELVANE_EEXIST),
 * a non-empty address, a port from 1 to 65535 (else KELVANE_EOUTOFRANGE) and a password, empty
 * for none. No flags are defined: pass 0. */
KELVANE22_API int32_t KelvaneNet_addServer(const char *server_name, const char *address, int32_t port,
                                           const char *password, int32_t flags);
/* Removes a server from the list; KELVANE_ENOENT for a name not in it. */
KELVANE22_API int32_t KelvaneNet_removeServer(const char *server_name);
/* Keeps a server in the list without connecting to it; no flags are defined: pass 0. */
KELVANE22_API int32_t KelvaneNet_disableServer(const char *server_name, int32_t flags);
/* Sets the password used for a server in the list; an empty one means none. */
KELVANE22_API int32_t KelvaneNet_setServerPassword(const char *server_name, const char *password);
/* Switch discovery of servers of one type on and off; KELVANE_EINVAL for an unknown type. */
KELVANE22_API int32_t KelvaneNet_enableServerDiscovery(int32_t server_type);
KELVANE22_API int32_t KelvaneNet_disableServerDiscovery(int32_t server_type);

#ifdef __cplusplus
}
#endif

#endif
