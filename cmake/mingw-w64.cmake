# Cross-compiles cw for Windows with Debian's mingw-w64 (the -posix thread
# model, which has std::mutex) and runs what it builds under Wine.
# CW_MINGW_ARCH is x86_64 or i686; the two toolchain files beside this set it.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${CW_MINGW_ARCH})

set(CW_MINGW_TRIPLE ${CW_MINGW_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${CW_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CW_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${CW_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${CW_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One executable without runtime DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# 32-bit x86 computes in SSE registers as x86_64 does: the x87 unit's wider
# intermediates round some float literals of a script differently (0.05).
if(CW_MINGW_ARCH STREQUAL "i686")
  set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
endif()

# Tests run under Wine with a prefix of the build's own and no Wine logging:
# x86_64 under wine64, i686 under Debian's 32-bit wine (package wine32) in a
# 32-bit prefix.
if(CW_MINGW_ARCH STREQUAL "x86_64")
  set(CW_WINE_LOADER wine64)
  set(CW_WINE_ARCH win64)
else()
  set(CW_WINE_LOADER wine)
  set(CW_WINE_ARCH win32)
endif()
find_program(CW_WINE ${CW_WINE_LOADER} HINTS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(CW_WINE)
  set(CW_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEPREFIX=${CW_WINEPREFIX} WINEARCH=${CW_WINE_ARCH} WINEDEBUG=-all ${CW_WINE})
endif()
