#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
set -euo pipefail
# clang and its runtime: the libFuzzer targets; poppler-utils: reading printed PDFs back;
# desktop-file-utils: checking the menu entry of the package; valgrind: leak checks of the tool;
# libxcb1-dev: window manager hints on X11; libcups2-dev: seeing whether CUPS took a print;
# cups-daemon, cups-client: a scheduler of the tests' own to print to.
pkgs=(qt6-base-dev fonts-liberation2 xvfb xauth libicu-dev cmake g++ make pkg-config libgtest-dev
      libgmock-dev libbenchmark-dev poppler-utils clang libclang-rt-14-dev desktop-file-utils valgrind
      libxcb1-dev libcups2-dev cups-daemon cups-client)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
