#!/bin/bash
# The meal window's food finder in fresh processes: bench/busca.sh [BUILD] [N] [RUNS]. Makes the
# synthetic table of N foods once (in $TMPDIR/zavo-bench/N, as zavo-bench does), then runs
# zavo-busca RUNS times and prints, per step, the median of the milliseconds.
set -euo pipefail
build=${1:-build/bench}
n=${2:-1000000}
vezes=${3:-7}
pasta=${TMPDIR:-/tmp}/zavo-bench/$n
[ -f "$pasta/ArqIng.dad" ] || "$build/tools/zavo-dados" gera "$n" "$pasta" >/dev/null
textos=("arroz" "arroz coz" "feijão preto cozido" "batata frita rafi" "xyzzy")
saidas=()
for ((k = 0; k < vezes; ++k)); do saidas+=("$("$build/bench/zavo-busca" "$pasta" "${textos[@]}")"); done
todas=$(printf '%s\n' "${saidas[@]}")
for passo in prepara "${textos[@]}"; do
  linhas=$(awk -F'\t' -v p="$passo" '$1 == p' <<<"$todas")
  ms=$(cut -f2 <<<"$linhas" | sort -g)
  m=$(wc -l <<<"$ms")
  printf '%-22s median %8.2f ms  (min %s, max %s, %d runs)' "$passo" "$(sed -n "$(((m + 1) / 2))p" <<<"$ms")" \
    "$(head -1 <<<"$ms")" "$(tail -1 <<<"$ms")" "$m"
  achados=$(head -1 <<<"$linhas" | cut -f3)
  [ -z "$achados" ] && echo || echo "  matches $achados"
done
