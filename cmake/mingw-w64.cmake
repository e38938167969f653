# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread needs), against the cross-built ICU, Qt and GoogleTest of the cache that
# scripts/windows.sh makes; what is built runs under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(DEFINED ENV{ZAVO_CACHE_WINDOWS})
  set(ZAVO_CACHE_WINDOWS "$ENV{ZAVO_CACHE_WINDOWS}")
else()
  set(ZAVO_CACHE_WINDOWS /var/cache/tabela-zavo-windows)
endif()
# One prefix per library and version: icu-72.1/, qt-6.4.2/, googletest-1.12.1/.
file(GLOB _zavo_prefixos LIST_DIRECTORIES true "${ZAVO_CACHE_WINDOWS}/icu-*" "${ZAVO_CACHE_WINDOWS}/qt-*"
     "${ZAVO_CACHE_WINDOWS}/googletest-*")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${_zavo_prefixos})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config sees only the cache's .pc files, never the host's.
set(_zavo_pc "")
foreach(_p IN LISTS _zavo_prefixos)
  list(APPEND _zavo_pc "${_p}/lib/pkgconfig")
endforeach()
string(REPLACE ";" ":" _zavo_pc "${_zavo_pc}")
set(ENV{PKG_CONFIG_LIBDIR} "${_zavo_pc}")
set(ENV{PKG_CONFIG_PATH} "")

# Qt's build tools (moc, uic, rcc) are the host's, from Debian's qt6-base-dev of the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Under Wine, in a Wine prefix of the build's own, the cache's DLLs on the path (cmake/wine.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine.sh" "${CMAKE_BINARY_DIR}/wine")
