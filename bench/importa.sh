#!/usr/bin/env bash
# valida and importa-csv at N foods, in fresh processes, each run paired with `zavo-dados lista`
# on the same table, alternating, so that all three see the same machine at the same moment. The
# table is made by `zavo-dados gera`, its CSV by `zavo-dados exporta` (both kept in
# $TMPDIR/zavo-bench/N and N.csv); each import writes a folder of its own, removed after the run.
#
#   bench/importa.sh [BUILD] [N]        e.g. bench/importa.sh build/release 1000000
#
# BUILD is a build folder with tools/zavo-dados (default build/release). ZAVO_PARES sets the
# number of runs of each (5). Prints one Markdown table: medians of wall time, CPU time and peak
# memory, and each work's wall time over that of `lista`.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/release}
n=${2:-1000000}
[[ $build = /* ]] || build="$raiz/$build"
pares=${ZAVO_PARES:-5}
dados="$build/tools/zavo-dados"
base="${TMPDIR:-/tmp}/zavo-bench"

[[ -x $dados ]] || { echo "sem $dados: cmake --build --preset release" >&2; exit 2; }
# shellcheck source=medida.sh
source "$raiz/bench/medida.sh"

pasta="$base/$n"
csv="$base/$n.csv"
if [[ ! -f $pasta/ArqIng.dad ]]; then
    mkdir -p "$pasta"
    "$dados" gera "$n" "$pasta" >/dev/null
fi
[[ -f $csv ]] || "$dados" exporta "$pasta" "$csv" --formato csv >/dev/null
destino="$base/$n.importado"
tamanho=$(stat -L -c %s "$csv")

modelo=$(lscpu | sed -n 's/^Model name: *//p' | head -1)
echo "Machine: $modelo, $(nproc) cores; $(date -u +%F); $n foods, CSV $((tamanho / 1000000)) MB; $pares runs each, alternating, medians."
echo
echo "| work | wall s | CPU s | peak MB | peak ÷ CSV | wall ÷ lista |"
echo "|---|---|---|---|---|---|"
declare -A r=()
for ((i = 0; i < pares; i++)); do
    r[lista]+="$(mede "$dados" lista "$pasta")"$'\n'
    r[valida]+="$(mede "$dados" valida "$pasta")"$'\n'
    rm -rf "$destino"
    r[importa]+="$(mede "$dados" importa-csv "$csv" "$destino")"$'\n'
    rm -rf "$destino"
done
declare -A nomes=([lista]='`zavo-dados lista`' [valida]='`zavo-dados valida`'
    [importa]='`zavo-dados importa-csv` of the export')
lista=$(printf '%s' "${r[lista]}" | awk 'NF { print $1 }' | mediana)
for t in lista valida importa; do
    w=$(printf '%s' "${r[$t]}" | awk 'NF { print $1 }' | mediana)
    c=$(printf '%s' "${r[$t]}" | awk 'NF { print $2 }' | mediana)
    m=$(printf '%s' "${r[$t]}" | awk 'NF { print $3 }' | mediana)
    awk -v t="$tamanho" -v nome="${nomes[$t]}" -v w="$w" -v c="$c" -v m="$m" -v l="$lista" \
        'BEGIN { printf "| %s | %.3f | %.2f | %.0f | %.2f | %.2f |\n", nome, w, c, m / 1000, m * 1024 / t, w / l }'
done
