#!/usr/bin/env bash
# Runs every command of zavo-dados under valgrind's memcheck: a plain build (valgrind cannot run
# the sanitizer build) in build/valgrind, then one run per case, two at a time. A case fails on
# any memory error or definite/indirect leak, or on an exit code other than the one expected.
#   bash tests/tools/valgrind-zavo-dados.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
raiz=$(pwd)
pasta_build=build/valgrind

command -v valgrind >/dev/null || { echo "valgrind is not installed (apt-get install valgrind)"; exit 2; }

cmake -S . -B "$pasta_build" -DZAVO_SANITIZE=OFF -DZAVO_TESTS=OFF -DZAVO_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$pasta_build" -j2 --target zavo-dados >/dev/null
programa="$raiz/$pasta_build/tools/zavo-dados"

trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$trabalho/runtime"
mkdir -m 700 "$trabalho/runtime"

# caso NAME EXPECTED_EXIT ARGS...: starts the case in the background, two at a time (valgrind
# runs a program on one core); its verdict goes to NAME.resultado.
caso() {
  while [ "$(jobs -pr | wc -l)" -ge 2 ]; do wait -n || true; done
  roda_caso "$@" &
}
roda_caso() {
  local nome=$1 esperado=$2
  shift 2
  local log="$trabalho/$nome.log" codigo=0
  valgrind --quiet --leak-check=full --errors-for-leak-kinds=definite,indirect --error-exitcode=99 \
    --log-file="$log" \
    "$programa" "$@" >"$trabalho/$nome.out" 2>"$trabalho/$nome.err" || codigo=$?
  if [ "$codigo" -eq "$esperado" ] && ! grep -q 'ERROR SUMMARY: [1-9]' "$log"; then
    echo ok >"$trabalho/$nome.resultado"
    echo "ok   $nome"
  else
    echo "exit $codigo, expected $esperado" >"$trabalho/$nome.resultado"
    echo "FAIL $nome: exit $codigo, expected $esperado"
  fi
}

# Exit 99 is valgrind's own verdict. A case starts once the files it reads are made: `wait` ends
# a stage.
printf 'A|1\nB\0C|2\nD|3\n' > "$trabalho/zero.txt"
printf '"Food Code; code","Food Name; name"\nA001,Arroz\n' > "$trabalho/ruim.csv"
caso gera 0 gera 2000 "$trabalho/gerada"
caso importa-ifct 0 importa-ifct data/compositions.csv "$trabalho/ifct"
wait
caso valida 0 valida "$trabalho/ifct"
caso decifra 0 decifra "$trabalho/gerada/ArqIng.dad" "$trabalho/plano.txt"
caso decifra-saida 0 decifra "$trabalho/ifct/ArqIng.dad"
caso ficha-indice 0 ficha "$trabalho/ifct" --indice 7 --porcao 25,5
caso ficha-nome 0 ficha "$trabalho/ifct" --nome "Walnut"
caso lista 0 lista "$trabalho/ifct"
caso lista-grupo-palavras 0 lista "$trabalho/gerada" --grupo 03 --palavras "a e"
caso imagem-bmp 0 imagem "$trabalho/ifct" --indice 0 "$trabalho/ficha.bmp"
caso imagem-png 0 imagem "$trabalho/ifct" --nome "Walnut" --porcao 250 "$trabalho/ficha.png"
caso byte-zero 1 cifra "$trabalho/zero.txt" "$trabalho/zero.dad"
caso csv-ruim 1 importa-ifct "$trabalho/ruim.csv" "$trabalho/ruim"
caso erro-de-uso 2 ficha "$trabalho/ifct"
caso erro-de-arquivo 2 ficha "$trabalho/nao-existe" --indice 0
caso exporta-csv 0 exporta "$trabalho/ifct" "$trabalho/exportada.csv"
caso exporta-json 0 exporta "$trabalho/ifct" --formato json
printf 'Walnut ; 30\r\n# lanche\n\nAgathi leaves;100.5\rPEACH ; 0,5' > "$trabalho/refeicao.txt"
printf 'Walnut ; 30\nWalnutt ; 1\nPeach 3\n' > "$trabalho/refeicao-ruim.txt"
caso refeicao 0 refeicao "$trabalho/ifct" "$trabalho/refeicao.txt"
caso refeicao-csv 0 refeicao "$trabalho/ifct" "$trabalho/refeicao.txt" --formato csv
caso refeicao-ruim 1 refeicao "$trabalho/ifct" "$trabalho/refeicao-ruim.txt"
printf '\xEF\xBB\xBFP\xE3o;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;Triticum;A\n' > "$trabalho/planilha-nao-utf8.csv"
caso importa-csv-nao-utf8 1 importa-csv "$trabalho/planilha-nao-utf8.csv" "$trabalho/planilha-nao-utf8"
printf 'Arroz;abc\n' > "$trabalho/planilha-ruim.csv"
caso importa-csv-ruim 1 importa-csv "$trabalho/planilha-ruim.csv" "$trabalho/planilha-ruim"
wait
caso cifra 0 cifra "$trabalho/plano.txt" "$trabalho/cifrado.dad"
caso importa-csv 0 importa-csv "$trabalho/exportada.csv" "$trabalho/importada"
wait

passaram=0
falharam=0
for r in "$trabalho"/*.resultado; do
  nome=$(basename "$r" .resultado)
  if [ "$(cat "$r")" = ok ]; then
    passaram=$((passaram + 1))
  else
    falharam=$((falharam + 1))
    echo "FAIL $nome: $(cat "$r")"
    sed -n '1,80p' "$trabalho/$nome.log"
    sed -n '1,5p' "$trabalho/$nome.err"
  fi
done

# The files made must be what the commands promise.
cmp -s "$trabalho/cifrado.dad" "$trabalho/gerada/ArqIng.dad" || {
  echo "FAIL cifra: the enciphered file differs from the one deciphered"
  falharam=$((falharam + 1))
}

cmp -s "$trabalho/importada/ArqIng.dad" "$trabalho/ifct/ArqIng.dad" || {
  echo "FAIL importa-csv: the export imported again differs from the table exported"
  falharam=$((falharam + 1))
}

echo "$passaram passed, $falharam failed"
[ "$falharam" -eq 0 ]
