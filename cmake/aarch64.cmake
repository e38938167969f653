# Cross build for arm64 with Debian's g++-aarch64-linux-gnu, against the arm64 libraries Debian's
# multiarch installs beside the host's (libicu-dev:arm64, libgtest-dev:arm64); the tests run
# under qemu-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Libraries and package files from /usr/lib/aarch64-linux-gnu, never the host's.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# The arm64 loader and C library are Debian's multiarch ones (libc6:arm64, which libicu-dev:arm64
# brings), at the paths qemu finds as they are. "-L /usr/aarch64-linux-gnu" would pair the cross
# toolchain's loader with that C library, and a thread's start then never returns.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
