# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64): its posix
# thread model gives std::thread, and the runtime is linked in statically, so the .exe files
# need no DLLs beside them. The tests run under wine's 64-bit loader.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Windows ABI keeps the stack 16-byte aligned only, and GCC does not realign it for the
# 32- and 64-byte vectors of the AVX2 and AVX-512 scans: aligned moves to the stack would fault.
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(ZENTARY_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
if(NOT ZENTARY_WINE64)
  find_program(ZENTARY_WINE64 NAMES wine64)
endif()
if(ZENTARY_WINE64)
  # A wine prefix of the build's own, and none of wine's debugging chatter on standard error,
  # which the end-to-end tests read.
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
      ${ZENTARY_WINE64})
endif()
