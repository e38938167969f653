# What the fresh-process benchmarks share (sourced): one run measured, and the median of numbers.
command -v /usr/bin/time >/dev/null || { echo "falta /usr/bin/time (apt-get install time)" >&2; exit 2; }

# One run: "wall user+sys peakKB" of the command, its output thrown away.
mede() {
    local f
    f=$(mktemp)
    /usr/bin/time -f '%e %U %S %M' -o "$f" "$@" >/dev/null
    awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$f"
    rm -f "$f"
}

mediana() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
