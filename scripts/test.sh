#!/usr/bin/env bash
# Checks the C++ files' format, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test, then the store and its tests built for arm64 and
# run under qemu, the two-thread store tests under ThreadSanitizer, a short run of each fuzz
# target, a valgrind leak check of zavo-dados and the check of the Debian package; then the
# program for Windows, cross-built, its tests under Wine, the installer and the zip
# (scripts/windows.sh, which builds its cache of Qt and ICU for Windows once per machine).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/formato.sh
cmake --preset test >/dev/null
cmake --build --preset test
export QT_QPA_PLATFORM=offscreen
ctest --preset test
bash scripts/arm64.sh
bash tests/store/tsan.sh
bash tests/fuzz/run.sh 30
bash tests/tools/valgrind-zavo-dados.sh
bash packaging/verifica-deb.sh
bash scripts/windows.sh
