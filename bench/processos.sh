#!/usr/bin/env bash
# Loading measured in fresh processes, each run paired with GNU `sort -f` (C.UTF-8) on the same
# plain lines, alternating, so that both see the same machine at the same moment. Two works:
# `zavo-dados ficha --indice 0` (load the table, then one sheet: the load alone, in effect) and
# `zavo-dados lista` (load, then print every name in order). A build with bench/zavo-carrega
# adds CarIng alone, timed inside a fresh process. With ZAVO_ANTES=OTHER_BUILD, that build's
# zavo-dados runs the same works in the same alternation (before and after a change).
#
#   bench/processos.sh [BUILD] [N...]        e.g. bench/processos.sh build/bench 1000000 10000000
#
# BUILD is a build folder with tools/zavo-dados (default build/bench). Tables are made by
# `zavo-dados gera` and kept in $TMPDIR/zavo-bench/N. ZAVO_PARES sets the number of pairs (5).
# Prints one Markdown table: medians of wall time, CPU time and peak memory.
set -euo pipefail

raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build/bench}
shift || true
[[ $build = /* ]] || build="$raiz/$build"
tamanhos=("$@")
[[ ${#tamanhos[@]} -gt 0 ]] || tamanhos=(1000000)
pares=${ZAVO_PARES:-5}
dados="$build/tools/zavo-dados"
antes=${ZAVO_ANTES:-}
[[ -z $antes || $antes = /* ]] || antes="$raiz/$antes"
base="${TMPDIR:-/tmp}/zavo-bench"

[[ -x $dados ]] || { echo "sem $dados: cmake --build --preset bench" >&2; exit 2; }
# shellcheck source=medida.sh
source "$raiz/bench/medida.sh"

modelo=$(lscpu | sed -n 's/^Model name: *//p' | head -1)
echo "Machine: $modelo, $(nproc) cores; $(date -u +%F); $pares pairs, medians."
echo
echo "| foods | file | work | wall s | CPU s | peak MB | peak ÷ file |"
echo "|---|---|---|---|---|---|---|"
for n in "${tamanhos[@]}"; do
    pasta="$base/$n"
    if [[ ! -f $pasta/ArqIng.dad ]]; then
        mkdir -p "$pasta"
        "$dados" gera "$n" "$pasta" >/dev/null
    fi
    plano="$base/$n.txt"
    [[ -f $plano ]] || "$dados" decifra "$pasta/ArqIng.dad" "$plano" >/dev/null
    tamanho=$(stat -c %s "$pasta/ArqIng.dad")
    declare -A r=()
    for ((i = 0; i < pares; i++)); do
        # A process that follows one which freed much memory pays more for its pages here (they
        # went back to the host): the two builds take turns at going first.
        lados=("" _antes)
        [[ -n $antes ]] || lados=("")
        [[ -z $antes || $((i % 2)) -eq 0 ]] || lados=(_antes "")
        for lado in "${lados[@]}"; do
            prog=$dados
            onde=$build
            if [[ -n $lado ]]; then
                prog=$antes/tools/zavo-dados
                onde=$antes
            fi
            r[ficha$lado]+="$(mede "$prog" ficha "$pasta" --indice 0)"$'\n'
            r[lista$lado]+="$(mede "$prog" lista "$pasta")"$'\n'
            # CarIng alone, timed inside its fresh process (the bench build's zavo-carrega).
            if [[ -x $onde/bench/zavo-carrega ]]; then
                r[carga$lado]+="$("$onde/bench/zavo-carrega" "$pasta" | awk '{ print $1 }')"$'\n'
            fi
        done
        r[sort]+="$(LC_ALL=C.UTF-8 mede sort -f "$plano")"$'\n'
    done
    declare -A parede=()
    trabalhos=(ficha lista sort)
    [[ -z $antes ]] || trabalhos=(ficha_antes lista_antes ficha lista sort)
    for t in "${trabalhos[@]}"; do
        w=$(printf '%s' "${r[$t]}" | awk 'NF { print $1 }' | mediana)
        c=$(printf '%s' "${r[$t]}" | awk 'NF { print $2 }' | mediana)
        m=$(printf '%s' "${r[$t]}" | awk 'NF { print $3 }' | mediana)
        parede[$t]=$w
        case $t in
            ficha) nome='`zavo-dados ficha --indice 0` (load)' ;;
            lista) nome='`zavo-dados lista`' ;;
            sort) nome='`sort -f`' ;;
            ficha_antes) nome='before: `ficha --indice 0` (load)' ;;
            lista_antes) nome='before: `lista`' ;;
        esac
        awk -v n="$n" -v t="$tamanho" -v nome="$nome" -v w="$w" -v c="$c" -v m="$m" \
            'BEGIN { printf "| %d | %.0f MB | %s | %.3f | %.2f | %.0f | %.2f |\n", n, t / 1e6, nome, w, c, m / 1000, m * 1024 / t }'
    done
    for t in carga_antes carga; do
        [[ -n ${r[$t]:-} ]] || continue
        ms=$(printf '%s' "${r[$t]}" | awk 'NF { print $1 }' | mediana)
        [[ $t = carga ]] && nome='`CarIng` alone, timed in a fresh process' || nome='before: `CarIng` alone'
        printf '| %d | | %s | %.3f | | | |\n' "$n" "$nome" "$(awk -v m="$ms" 'BEGIN { print m / 1000 }')"
    done
    awk -v a="${parede[lista]}" -v b="${parede[sort]}" -v c="${parede[ficha]}" -v n="$n" \
        'BEGIN { printf "| %d | | lista ÷ sort (wall) | %.3f | | | |\n| %d | | load ÷ sort (wall) | %.3f | | | |\n", n, a / b, n, c / b }'
    unset r parede
done
