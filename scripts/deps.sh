#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
#   bash scripts/deps.sh          everything: the program, its tests, fuzzing, benchmarks
#   bash scripts/deps.sh pacote   only what building the program and its .deb takes (no clang,
#                                 valgrind, Xvfb or test libraries)
set -euo pipefail
# Building the program and the Debian package (release preset, cpack -G DEB): Qt, ICU, xcb
# (window manager hints on X11), fontconfig (read on a thread at start) and CUPS (seeing whether
# CUPS took a print) headers, the compiler, gzip for the man page, binutils' ar to rewrite the
# package without /opt.
pacote=(qt6-base-dev libicu-dev cmake g++ make pkg-config libxcb1-dev libfontconfig-dev libcups2-dev gzip binutils)
# The rest, for the tests: fonts-liberation2 and qt6-translations-l10n (the program's runtime
# Depends: the sheet's font, Qt's own texts in the user's language); xvfb, xauth: a real X11
# display; GoogleTest, Google Benchmark; poppler-utils: reading printed PDFs back;
# clang and its runtime: the libFuzzer targets; clang-format: the format check;
# desktop-file-utils: checking the menu entry of the package; valgrind: leak checks of the tool; cups-daemon, cups-client: a scheduler of the
# tests' own to print to; at-spi2-core, python3-pyatspi, dbus-daemon: a screen reader's view
# through AT-SPI, on a session bus of the test's own.
testes=(fonts-liberation2 qt6-translations-l10n xvfb xauth libgtest-dev libgmock-dev libbenchmark-dev
        poppler-utils clang clang-format libclang-rt-14-dev desktop-file-utils valgrind cups-daemon cups-client
        at-spi2-core python3-pyatspi dbus-daemon)
case "${1:-}" in
  "") pkgs=("${pacote[@]}" "${testes[@]}") ;;
  pacote) pkgs=("${pacote[@]}") ;;
  *) echo "uso: bash scripts/deps.sh [pacote]" >&2; exit 2 ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
