# Cross build for 32-bit Windows with Debian's MinGW-w64. The -posix compilers, because the
# device library stand-in runs std::thread; winpthread is linked statically wherever it is used.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KELVANE_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
# SSE2 arithmetic as 64-bit code does it: the x87 unit's wider intermediates make the same
# double computation end differently, so a simulated motor could creep without ever arriving.
set(CMAKE_C_FLAGS_INIT "${CMAKE_C_FLAGS_INIT} -msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_CXX_FLAGS_INIT} -msse2 -mfpmath=sse")
