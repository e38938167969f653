#!/usr/bin/env bash
# The list window opened on group tables of several sizes, each in fresh processes: medians of
# the first opening and of a reopening, with peak memory.
#
#   bench/grupos.sh [BUILD] [N...]       e.g. bench/grupos.sh build/bench 1000 25000 100000
#
# BUILD holds bench/zavo-grupos (default build/bench). ZAVO_VEZES sets the processes per size (5).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/bench}
shift || true
[[ $build = /* ]] || build="$raiz/$build"
tamanhos=("$@")
[[ ${#tamanhos[@]} -gt 0 ]] || tamanhos=(1000 25000 100000)
vezes=${ZAVO_VEZES:-5}
prog="$build/bench/zavo-grupos"
[[ -x $prog ]] || { echo "sem $prog: cmake --build --preset bench --target zavo-grupos" >&2; exit 2; }
mediana() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "Machine: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores; $(date -u +%F); $vezes processes each, medians."
echo
echo "| groups | opening ms | reopening ms | peak MB |"
echo "|---|---|---|---|"
for n in "${tamanhos[@]}"; do
    a=() r=() m=()
    for ((i = 0; i < vezes; i++)); do
        f=$(mktemp)
        saida=$(/usr/bin/time -f '%M' -o "$f" "$prog" "$n" 2)
        a+=("$(sed -n 's/^opening: \([0-9.]*\) ms.*/\1/p' <<<"$saida")")
        r+=("$(sed -n 's/^reopening: \([0-9.]*\) ms.*/\1/p' <<<"$saida")")
        m+=("$(awk '{ printf "%.0f", $1 / 1024 }' "$f")")
        rm -f "$f"
    done
    echo "| $n | $(printf '%s\n' "${a[@]}" | mediana) | $(printf '%s\n' "${r[@]}" | mediana) | $(printf '%s\n' "${m[@]}" | mediana) |"
done
