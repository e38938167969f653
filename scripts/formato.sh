#!/usr/bin/env bash
# Fails when a C++ file of the sources differs from what clang-format (.clang-format) makes of
# it, naming the file and the lines. Build folders are not looked at.
set -euo pipefail
cd "$(dirname "$0")/.."
find . \( -path ./build -o -path ./.git \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror
echo "formato: OK"
