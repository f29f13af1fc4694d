# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (POSIX threads, which
# std::thread and Qt need). The environment's VELMORA_WINDOWS_PREFIXES (colon-separated) lists where the cross-built Qt and
# other Windows libraries are installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
string(REPLACE ":" ";" windows_prefixes "$ENV{VELMORA_WINDOWS_PREFIXES}")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${windows_prefixes})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Wine runs the test programs, for gtest_discover_tests and ctest alike.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
# pkg-config must not offer the build machine's Linux libraries: only .pc files of the
# Windows prefixes count (none: a library found nowhere else is left out).
set(windows_pkgconfig "")
foreach(prefix IN LISTS windows_prefixes)
    list(APPEND windows_pkgconfig "${prefix}/lib/pkgconfig")
endforeach()
string(REPLACE ";" ":" windows_pkgconfig "${windows_pkgconfig}")
set(ENV{PKG_CONFIG_LIBDIR} "${windows_pkgconfig}")
set(ENV{PKG_CONFIG_PATH} "")
