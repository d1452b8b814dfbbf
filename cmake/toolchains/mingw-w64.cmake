# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix-thread
# flavour, whose libstdc++ has std::thread). The programs are linked wholly
# static, so that a Windows user needs none of the compiler's DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QOR_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QOR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QOR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QOR_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QOR_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Wide-character entry points and no min/max macros from <windows.h>.
set(CMAKE_CXX_FLAGS_INIT "-DUNICODE -D_UNICODE -DNOMINMAX -DWIN32_LEAN_AND_MEAN -D_FILE_OFFSET_BITS=64")

# pkg-config reads the cross libraries' files only, never the build machine's;
# the prefix of dev/windows-libs comes in through CMAKE_PREFIX_PATH.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${QOR_MINGW_TRIPLE}/lib/pkgconfig)
