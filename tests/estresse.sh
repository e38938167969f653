#!/usr/bin/env bash
# Runs each window test binary N times in a row (default 20) with both cores kept busy, on the
# offscreen platform and, for those registered there, on Xvfb. Prints runs and failures per
# binary; exits 1 when any run failed. Usage: tests/estresse.sh [N] [BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/.."
n=${1:-20}
build=${2:-build/test}
command -v stress-ng > /dev/null || { echo "stress-ng is needed (apt-get install stress-ng)"; exit 2; }
stress-ng --cpu "$(nproc)" --timeout 0 --quiet & carga=$!
trap 'kill $carga 2>/dev/null' EXIT
export ASAN_OPTIONS=detect_leaks=0
falhas_total=0
roda() {  # name, command...
  local nome=$1; shift
  local falhas=0
  for ((i = 1; i <= n; i++)); do
    if ! "$@" > "/tmp/estresse-$nome.log" 2>&1; then
      falhas=$((falhas + 1))
      cp "/tmp/estresse-$nome.log" "/tmp/estresse-$nome-falha-$i.log"
    fi
  done
  echo "$nome: $n runs, $falhas failures"
  falhas_total=$((falhas_total + falhas))
}
for t in "$build"/tests/tst_*; do
  [ -x "$t" ] && [ -f "$t" ] || continue
  nome=$(basename "$t")
  [ "$nome" = tst_telareal ] || QT_QPA_PLATFORM=offscreen roda "$nome" "$t"
done
for nome in tst_telareal tst_cadquaform tst_palcha tst_acessivel tst_fichahidpi tst_barramenu tst_vislising tst_maistabela; do
  QT_QPA_PLATFORM=xcb roda "$nome-xcb" xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tests/$nome"
done
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 roda tst_fichahidpi-xcb-escala2 \
  xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tests/tst_fichahidpi"
roda atspi_ficha-xcb xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- /usr/bin/python3 \
  tests/tela/atspi_ficha.py "$build/app/zavo" "$build/tools/zavo-dados"
[ "$falhas_total" -eq 0 ]
