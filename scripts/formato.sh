#!/usr/bin/env bash
# Fails when a C++ file of the sources differs from what clang-format (.clang-format) makes of
# it, naming the file and the lines, or when a file still holds a merge's conflict markers.
# Build folders are not looked at.
set -euo pipefail
cd "$(dirname "$0")/.."
find . \( -path ./build -o -path ./.git \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror
# Nor may any file hold the markers a merge leaves in a conflict.
if grep -rIl --exclude-dir=build --exclude-dir=.git -e '^<<<<<<< ' -e '^>>>>>>> ' .; then
  echo "formato: marcas de conflito de merge nos arquivos acima" >&2
  exit 1
fi
echo "formato: OK"
