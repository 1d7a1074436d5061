# What both MinGW-w64 toolchain files share; KELVANE_MINGW_TRIPLE names the target.
set(CMAKE_C_COMPILER ${KELVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KELVANE_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${KELVANE_MINGW_TRIPLE}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${KELVANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -fno-ipa-ra: GCC lets a caller keep values in call-clobbered registers across a call to an
# inline or template function when its own copy of that function leaves them alone, and for PE
# targets it counts on that copy being the one linked. The linker keeps one copy out of all
# objects (a COMDAT), which may use more registers: the simulated sound sensor's tick lost its
# 1.0 across std::generate_canonical and looped for ever on the library thread.
set(CMAKE_C_FLAGS_INIT "-fno-ipa-ra")
set(CMAKE_CXX_FLAGS_INIT "-fno-ipa-ra")

# Programs and DLLs carry their own C++ runtime, libgcc and winpthread, so that nothing but
# our own DLLs has to sit beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
