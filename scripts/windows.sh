#!/usr/bin/env bash
# The program for 64-bit Windows, cross-built here with Debian's MinGW-w64 and tested under Wine.
#   bash scripts/windows.sh          everything: what is missing (apt-get), the cache, the build,
#                                    the tests under Wine, the installer and the zip in build/windows/
#   bash scripts/windows.sh cache    only what is missing and the cache
# The cache (${ZAVO_CACHE_WINDOWS:-/var/cache/tabela-zavo-windows}) holds ICU, qtbase and
# GoogleTest cross-built from Debian's own sources, one prefix per library and version
# (icu-72.1/, qt-6.4.2/, googletest-1.12.1/); it is made once per machine and then reused.
set -euo pipefail
cd "$(dirname "$0")/.."
raiz=$PWD
cache=${ZAVO_CACHE_WINDOWS:-/var/cache/tabela-zavo-windows}
# The cache is built once; ZAVO_JOBS_CACHE sets how many compilers it runs at once.
jobs=${ZAVO_JOBS_CACHE:-$(nproc)}
alvo=x86_64-w64-mingw32
sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"

# What is missing, from Debian.
pacotes=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 nsis xvfb xauth
         x11-apps imagemagick zip cmake ninja-build g++ make pkg-config dpkg-dev
         qt6-base-dev qt6-base-dev-tools libicu-dev googletest fonts-liberation2 qt6-translations-l10n)
faltam=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
done
# apt-get source needs a deb-src line for the suite apt already uses.
fontes_apt=/etc/apt/sources.list.d/tabela-zavo-fontes.sources
precisa_fontes() {
  grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/ && return 1
  return 0
}
if ((${#faltam[@]})) || precisa_fontes; then
  if precisa_fontes; then
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$suite" | $sudo tee "$fontes_apt" >/dev/null
  fi
  $sudo apt-get update -q
  if ((${#faltam[@]})); then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${faltam[@]}"
  fi
fi

# Upstream versions of what Debian ships here: 72.1-3+deb12u1 -> 72.1.
versao() { dpkg-query -W -f='${Version}' "$1" | sed 's/^[0-9]*://; s/[-+~].*//'; }
icu_v=$(versao libicu-dev)
qt_v=$(versao qt6-base-dev)
gtest_v=$(versao googletest)
icu=$cache/icu-$icu_v
qt=$cache/qt-$qt_v
gtest=$cache/googletest-$gtest_v
fontes=$cache/fontes
obra=$cache/obra
$sudo mkdir -p "$cache"
[ -w "$cache" ] || $sudo chown "$(id -u):$(id -g)" "$cache"
mkdir -p "$fontes" "$obra"
estado=${ZAVO_ESTADO_WINDOWS:-}

cronometro() { # name, then the command: runs it and notes how long it took in the cache's tempos.txt
  local nome=$1 inicio=$SECONDS
  shift
  "$@"
  echo "$nome: $((SECONDS - inicio)) s ($(date -u +%F\ %T) UTC, $jobs jobs)" | tee -a "$cache/tempos.txt"
}

# The source package, unpacked (with Debian's patches) once.
fonte() { # package, upstream version, folder it unpacks to
  if [ ! -d "$fontes/$3" ]; then
    (cd "$fontes" && apt-get source -q "$1=$(apt-cache showsrc "$1" | sed -n 's/^Version: //p' | head -1)" >/dev/null)
  fi
  echo "$fontes/$3"
}

# ICU, static with its data inside (libsicudt.a): cross-building needs a build for this machine
# first, whose tools (genrb, pkgdata, ...) make the data.
faz_icu() {
  local src
  src=$(fonte icu "$icu_v" "icu-$icu_v")/source
  rm -rf "$obra/icu-nativo" "$obra/icu-$alvo" "$icu"
  mkdir -p "$obra/icu-nativo" "$obra/icu-$alvo"
  (cd "$obra/icu-nativo" &&
    "$src/configure" -q --disable-tests --disable-samples --disable-extras --disable-layoutex \
      --disable-icu-config >/dev/null &&
    make -s -j"$jobs" >/dev/null)
  (cd "$obra/icu-$alvo" &&
    CC=$alvo-gcc-posix CXX=$alvo-g++-posix CFLAGS=-O2 CXXFLAGS="-O2 -std=c++17" \
      "$src/configure" -q --host=$alvo --with-cross-build="$obra/icu-nativo" --prefix="$icu" \
      --enable-static --disable-shared --with-data-packaging=static --disable-tests --disable-samples \
      --disable-extras --disable-tools --disable-layoutex --disable-icu-config >/dev/null &&
    make -s -j"$jobs" >/dev/null && mkdir -p "$icu/bin" && make -s install >/dev/null)
  # The data library goes to bin/ on Windows (where ICU puts DLLs), as sicudt.a; lib/ gets only
  # the stub without data.
  mv "$icu/bin/sicudt.a" "$icu/lib/libsicudt.a"
  rmdir "$icu/bin"
  # On Windows ICU names its static libraries sicuuc, sicuin, sicudt; CMake's FindICU and the
  # .pc files look for icuuc, icuin (or icui18n), icudt.
  local l
  for l in uc in dt io tu; do
    [ -f "$icu/lib/libsicu$l.a" ] && cp "$icu/lib/libsicu$l.a" "$icu/lib/libicu$l.a"
  done
  cp "$icu/lib/libicuin.a" "$icu/lib/libicui18n.a"
  # Without it ICU's headers declare every function dllimport, as for its DLLs.
  sed -i 's/^Cflags: -I${includedir}$/Cflags: -I${includedir} -DU_STATIC_IMPLEMENTATION/' "$icu"/lib/pkgconfig/icu-*.pc
  touch "$icu/.completo"
  [ -z "$estado" ] || echo "ICU ready: $icu" >>"$estado"
}

[ -f "$icu/.completo" ] || cronometro "ICU $icu_v" faz_icu
[ "${1:-}" = icu ] && exit 0

# qtbase: Core, Gui, Widgets, PrintSupport, Test and the windows and offscreen platforms, shared;
# the third-party libraries it needs from its own source (zlib, libpng, libjpeg, freetype,
# harfbuzz, pcre2, double-conversion). The build tools (moc, rcc, uic) are the host's, from
# qt6-base-dev. Debian's +dfsg source has no wintab.h: the tablet events are left out; with
# OpenGL off, its run-time choice (dynamicgl) must be off too.
faz_qt() {
  local src
  src=$(fonte qt6-base "$qt_v" "qt6-base-$qt_v+dfsg")
  rm -rf "$obra/qt" "$qt"
  cmake -G Ninja -S "$src" -B "$obra/qt" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$raiz/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$qt" -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF -DFEATURE_dynamicgl=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF >"$obra/qt-configura.log"
  cmake --build "$obra/qt" -j"$jobs" >"$obra/qt-compila.log"
  cmake --install "$obra/qt" >/dev/null
  # Qt's own translations where this Qt looks for them, as Debian's Qt finds
  # qt6-translations-l10n's: the tests in the build tree run with them.
  mkdir -p "$qt/translations"
  cp /usr/share/qt6/translations/qtbase_*.qm /usr/share/qt6/translations/qt_??.qm \
     /usr/share/qt6/translations/qt_??_??.qm "$qt/translations/"
  touch "$qt/.completo"
  [ -z "$estado" ] || echo "Qt ready: $qt" >>"$estado"
}

# GoogleTest and GoogleMock from Debian's googletest (its source in /usr/src/googletest), static.
faz_gtest() {
  rm -rf "$obra/googletest" "$gtest"
  cmake -G Ninja -S /usr/src/googletest -B "$obra/googletest" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$raiz/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
  cmake --build "$obra/googletest" -j"$jobs" >/dev/null
  cmake --install "$obra/googletest" >/dev/null
  touch "$gtest/.completo"
}

[ -f "$gtest/.completo" ] || cronometro "googletest $gtest_v" faz_gtest
[ "${1:-}" = gtest ] && exit 0
[ -f "$qt/.completo" ] || cronometro "qtbase $qt_v" faz_qt
[ "${1:-}" = qt ] && exit 0
[ "${1:-}" = cache ] && exit 0

# The program, its tests under Wine, the installer and the zip, in build/windows/.
inicio=$SECONDS
cmake --preset windows >/dev/null
cmake --build --preset windows
cmake --build --preset windows --target instalador
# Tests under Wine (its prefix in build/windows/wine, made at the first run); the end-to-end test
# installs the installer just made.
ctest --preset windows
echo "build, tests, installer: $((SECONDS - inicio)) s"
ls -l build/windows/TabelaZAVO-*-instalador.exe build/windows/TabelaZAVO-*.zip
