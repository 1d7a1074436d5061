# Cross build for 64-bit Windows with Debian's MinGW-w64. The -posix compilers, because the
# device library stand-in runs std::thread; winpthread is linked statically wherever it is used.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KELVANE_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-common.cmake)
