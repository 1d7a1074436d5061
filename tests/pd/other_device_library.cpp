// Stands in for the real device library beside [kvsim]: it loads, and has no simulation switch.
#include <kelvane22/kelvane22.h>

extern "C" KELVANE22_API int32_t Kelvane_getLibraryVersion(const char **version)
{
    *version = "another device library";
    return 0;
}
