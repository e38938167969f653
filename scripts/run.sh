#!/usr/bin/env bash
# Builds Tabela ZAVO (optimised) and starts it on the sample table, or on the data folder given:
# bash scripts/run.sh [PASTA].
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/app/zavo "$@"
