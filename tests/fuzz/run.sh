#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 30) on its corpus.
# New inputs go to a scratch folder; tests/fuzz/corpus/ holds the seeds and every past finding.
#   bash tests/fuzz/run.sh [SECONDS] [TARGET ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
segundos=${1:-30}; shift || true
alvos=("$@")
[ ${#alvos[@]} -gt 0 ] || alvos=(lislin declin camtex pasta ini calval palavras argumentos colacao)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_all
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
falhas=0
for a in "${alvos[@]}"; do
  mkdir -p "$trabalho/$a"
  echo "fuzz_$a: ${segundos} s"
  if ! ASAN_OPTIONS=detect_leaks=1 build/fuzz/tests/fuzz/fuzz_$a -max_total_time="$segundos" \
       -timeout=20 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 \
       -artifact_prefix="$trabalho/$a-" "$trabalho/$a" "tests/fuzz/corpus/$a" \
       >"$trabalho/$a.log" 2>&1; then
    echo "fuzz_$a FAILED:"; tail -40 "$trabalho/$a.log"
    ls "$trabalho"/"$a"-* 2>/dev/null || true
    falhas=$((falhas + 1))
  else
    grep -E '^stat::number_of_executed_units' "$trabalho/$a.log" || true
  fi
done
echo "$(( ${#alvos[@]} - falhas )) passed, $falhas failed"
[ "$falhas" -eq 0 ]
