#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 30) on its corpus, JOBS
# targets at a time (default 2: libFuzzer uses one core a target).
# New inputs go to a scratch folder; tests/fuzz/corpus/ holds the seeds and every past finding.
#   [ZAVO_FUZZ_JOBS=JOBS] bash tests/fuzz/run.sh [SECONDS] [TARGET ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
segundos=${1:-30}; shift || true
alvos=("$@")
[ ${#alvos[@]} -gt 0 ] || alvos=(lislin declin camtex pasta ini calval palavras argumentos colacao refeicao importa)
paralelos=${ZAVO_FUZZ_JOBS:-2}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_all
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT

# One target's run; its log and exit code stay in the scratch folder.
roda() {
  local a=$1 codigo=0
  mkdir -p "$trabalho/$a"
  ASAN_OPTIONS=detect_leaks=1 build/fuzz/tests/fuzz/fuzz_$a -max_total_time="$segundos" \
    -timeout=20 -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$trabalho/$a-" "$trabalho/$a" "tests/fuzz/corpus/$a" \
    >"$trabalho/$a.log" 2>&1 || codigo=$?
  echo "$codigo" >"$trabalho/$a.codigo"
}

echo "${#alvos[@]} targets, ${segundos} s each, ${paralelos} at a time"
for a in "${alvos[@]}"; do
  while [ "$(jobs -pr | wc -l)" -ge "$paralelos" ]; do wait -n || true; done
  roda "$a" &
done
wait

falhas=0
for a in "${alvos[@]}"; do
  codigo=$(cat "$trabalho/$a.codigo" 2>/dev/null || echo "?")
  if [ "$codigo" != 0 ]; then
    echo "fuzz_$a FAILED (exit $codigo):"; tail -40 "$trabalho/$a.log"
    ls "$trabalho"/"$a"-* 2>/dev/null || true
    falhas=$((falhas + 1))
  else
    echo "fuzz_$a: $(grep -E '^stat::number_of_executed_units' "$trabalho/$a.log" || true)"
  fi
done
echo "$(( ${#alvos[@]} - falhas )) passed, $falhas failed"
[ "$falhas" -eq 0 ]
