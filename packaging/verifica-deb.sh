#!/usr/bin/env bash
# Builds the release preset, makes the .deb with CPack, unpacks it into a scratch root and checks
# what a user gets: the layout, the control fields and that the unpacked programs run.
set -u

raiz_fonte=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$raiz_fonte/build/release"
titulo="ZAVO - Estudo Nacional de Despesa Familiar - Tabela de Composição de Alimentos"
pasta=opt/tabela-zavo

passou=0
falhou=0
ok() { passou=$((passou + 1)); echo "ok    $1"; }
falha() { falhou=$((falhou + 1)); echo "FALHA $1" >&2; }
confere() {  # confere DESCRIÇÃO COMANDO...
  local descricao=$1
  shift
  if "$@"; then ok "$descricao"; else falha "$descricao"; fi
}
fim() {
  echo "$passou passed, $falhou failed"
  [ "$falhou" -eq 0 ]
  exit
}

cd "$raiz_fonte" || exit 2
if ! { cmake --preset release && cmake --build --preset release; }; then
  falha "build of the release preset"
  fim
fi

rm -f "$build"/tabela-zavo_*.deb
if ! (cd "$build" && cpack -G DEB); then
  falha "cpack -G DEB"
  fim
fi
debs=("$build"/tabela-zavo_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  falha "exactly one tabela-zavo_*.deb in $build"
  fim
fi
deb=${debs[0]}
echo "package: $deb"

raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
if ! dpkg-deb -x "$deb" "$raiz"; then
  falha "dpkg-deb -x"
  fim
fi

# Layout.
confere "$pasta/zavo is an executable" test -f "$raiz/$pasta/zavo" -a -x "$raiz/$pasta/zavo"
confere "$pasta/zavo-dados is an executable" test -f "$raiz/$pasta/zavo-dados" -a -x "$raiz/$pasta/zavo-dados"
confere "$pasta/Dados/ArqIng.dad is not empty" test -s "$raiz/$pasta/Dados/ArqIng.dad"
confere "$pasta/Dados/ArqGruIng.dad is not empty" test -s "$raiz/$pasta/Dados/ArqGruIng.dad"
confere "$pasta/Dados/ArqNutExt.dad is not empty" test -s "$raiz/$pasta/Dados/ArqNutExt.dad"
confere "$pasta/Dados/Fonte.txt is data/taco/Fonte.txt" cmp -s "$raiz/$pasta/Dados/Fonte.txt" "$raiz_fonte/data/taco/Fonte.txt"
for arquivo in ArqIng.dad ArqGruIng.dad; do
  confere "$pasta/Tabelas/IFCT2017/$arquivo is not empty" test -s "$raiz/$pasta/Tabelas/IFCT2017/$arquivo"
done
confere "$pasta/Tabelas/IFCT2017/Fonte.txt is data/Fonte-IFCT2017.txt" \
  cmp -s "$raiz/$pasta/Tabelas/IFCT2017/Fonte.txt" "$raiz_fonte/data/Fonte-IFCT2017.txt"
confere "$pasta/LICENSE-dados is data/LICENSE" cmp -s "$raiz/$pasta/LICENSE-dados" "$raiz_fonte/data/LICENSE"
for programa in zavo zavo-dados; do
  link="$raiz/usr/bin/$programa"
  confere "usr/bin/$programa is a symlink" test -L "$link"
  alvo=$(readlink "$link")
  confere "usr/bin/$programa points to /$pasta/$programa (is: $alvo)" test "$alvo" = "/$pasta/$programa"
done
desktop="$raiz/usr/share/applications/tabela-zavo.desktop"
confere "desktop file present" test -f "$desktop"
# Exec without a folder: the menu entry starts the shipped table.
for linha in "Name=Tabela ZAVO" "Exec=zavo" "Icon=tabela-zavo" "Terminal=false" "StartupWMClass=zavo" "Categories=Education;Biology;"; do
  confere "desktop file has $linha" grep -qxF "$linha" "$desktop"
done
if command -v desktop-file-validate > /dev/null; then
  # Not even a hint (one main category).
  validacao=$(desktop-file-validate "$desktop" 2>&1)
  confere "desktop-file-validate says nothing${validacao:+ (says: $validacao)}" test -z "$validacao"
else
  echo "skip  desktop-file-validate (desktop-file-utils not installed)"
fi
icone="$raiz/usr/share/icons/hicolor/scalable/apps/tabela-zavo.svg"
confere "icon is an SVG" grep -q "<svg" "$icone"
manual="$raiz/usr/share/man/man1/zavo-dados.1.gz"
confere "man page is gzip" gzip -t "$manual"
gzip -dc "$manual" > "$raiz/zavo-dados.1" 2> /dev/null
confere "man page is zavo-dados(1)" grep -q "^\.TH ZAVO-DADOS 1" "$raiz/zavo-dados.1"
# The tool's own list of commands, plus gera, each with an example line in the page.
comandos=$("$raiz/$pasta/zavo-dados" --help 2> /dev/null | sed -n '/^comandos:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
for comando in $(printf '%s\n' $comandos cifra decifra valida lista ficha imagem importa-ifct gera | sort -u); do
  confere "man page shows $comando with an example" \
    grep -qF "zavo\\-dados $(sed 's/-/\\-/g' <<< "$comando") " "$raiz/zavo-dados.1"
done
conteudo=$(dpkg-deb -c "$deb" | awk '{print $6}')
fora=$(grep -v -e "^\./$pasta/" -e "^\./usr/" -e "^\./$" <<< "$conteudo")
confere "nothing outside /$pasta and /usr, /opt itself not held${fora:+ (found: $fora)}" test -z "$fora"
confere "the package holds /$pasta/" grep -qxF "./$pasta/" <<< "$conteudo"
copyright="$raiz/usr/share/doc/tabela-zavo/copyright"
confere "usr/share/doc/tabela-zavo/copyright present" test -s "$copyright"
confere "copyright is machine-readable (DEP-5)" grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright"
confere "copyright names the shipped data's files" grep -q "^Files: opt/tabela-zavo/Dados/\*" "$copyright"
confere "copyright names the second table's files" grep -q "^Files: opt/tabela-zavo/Tabelas/IFCT2017/\*" "$copyright"
confere "copyright cites TACO as its licence asks" grep -q "desde que seja citada a fonte" "$copyright"
# Every line of data/LICENSE, indented as DEP-5 wants (an empty line as " .").
confere "copyright holds the data's licence (data/LICENSE)" \
  bash -c 'grep -qzF "$(sed "s/^$/./; s/^/ /" "$1")" "$2"' _ "$raiz_fonte/data/LICENSE" "$copyright"
confere "copyright says IFCT 2017 is a second table" grep -q "second table" "$copyright"

# Control fields.
campo() { dpkg-deb -f "$deb" "$1"; }
confere "Package is tabela-zavo" test "$(campo Package)" = tabela-zavo
versao=$(sed -n 's/^project(TabelaZAVO VERSION \([0-9.]*\).*/\1/p' "$raiz_fonte/CMakeLists.txt")
confere "Version is the project's ($versao)" test "$(campo Version)" = "$versao"
mantenedor=$(campo Maintainer)
confere "Maintainer is a name and an address (is: $mantenedor)" \
  grep -qE '^[^<>]*[^ <>] <[^<>@ ]+@[^<>@ ]+\.[^<>@ ]+>$' <<< "$mantenedor"
confere "preinst makes /opt where there is none" bash -c 'dpkg-deb -I "$1" preinst | grep -q "mkdir -p /opt"' _ "$deb"
confere "Section is science" test "$(campo Section)" = science
depends=$(campo Depends)
echo "Depends: $depends"
# Package names in Depends, one a line (versions dropped), matched as fixed strings.
nomeado() { tr "," "\n" <<< "$depends" | sed 's/^ *//; s/[ (].*//' | grep -qxF "$1"; }
for pacote in libqt6widgets6 libqt6printsupport6 libqt6gui6 libqt6core6 libicu72 fonts-liberation2 qt6-translations-l10n; do
  confere "Depends names $pacote" nomeado "$pacote"
done
# Every library the programs link to directly must come from a package named in Depends.
if command -v readelf > /dev/null; then
  for programa in zavo zavo-dados; do
    for biblioteca in $(readelf -d "$raiz/$pasta/$programa" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
      caminho=$(ldconfig -p | awk -v b="$biblioteca" '$1 == b && /x86-64|x86_64/ {print $NF; exit}')
      [ -n "$caminho" ] || caminho=$(ldconfig -p | awk -v b="$biblioteca" '$1 == b {print $NF; exit}')
      pacote=$(dpkg -S "$(readlink -f "$caminho")" 2> /dev/null | head -1 | cut -d: -f1)
      if [ -z "$pacote" ]; then pacote=$(dpkg -S "$caminho" 2> /dev/null | head -1 | cut -d: -f1); fi
      confere "$programa: $biblioteca comes from ${pacote:-?}, named in Depends" nomeado "${pacote:-?}"
    done
  done
else
  echo "skip  library check (readelf not installed)"
fi

# Building the package takes only the small list of scripts/deps.sh: no clang, valgrind, Xvfb or
# test libraries.
lista_pacote=$(awk '/^pacote=\(/ {dentro = 1} dentro {print} dentro && /\)$/ {exit}' "$raiz_fonte/scripts/deps.sh")
confere "scripts/deps.sh has a build list for the package" test -n "$lista_pacote"
for ferramenta in clang valgrind xvfb libgtest-dev libgmock-dev libbenchmark-dev cups-daemon poppler-utils; do
  confere "the package's build list leaves out $ferramenta" bash -c '! grep -qw -- "$1" <<< "$2"' _ "$ferramenta" "$lista_pacote"
done

# The unpacked programs run.
dados="$raiz/$pasta/Dados"
ajuda_zavo=$("$raiz/$pasta/zavo" --help 2>&1)
estado=$?
confere "zavo --help exits 0 without a display (is: $estado)" test "$estado" -eq 0
confere "zavo --help prints its usage" grep -q "^uso: zavo \[PASTA\]" <<< "$ajuda_zavo"
"$raiz/$pasta/zavo" "$raiz/nao-existe" > /dev/null 2>&1
estado=$?
confere "zavo with a missing folder exits 2 (is: $estado)" test "$estado" -eq 2
ajuda=$("$raiz/$pasta/zavo-dados" --help 2>&1)
estado=$?
confere "zavo-dados --help exits 0 (is: $estado)" test "$estado" -eq 0
confere "zavo-dados --help prints its usage" grep -q "^uso: zavo-dados COMANDO" <<< "$ajuda"
ficha=$("$raiz/$pasta/zavo-dados" ficha "$dados" --indice 0 2>&1)
estado=$?
confere "zavo-dados ficha --indice 0 exits 0 (is: $estado)" test "$estado" -eq 0
primeira=$(head -1 <<< "$ficha")
confere "sheet's first line is the title (is: $primeira)" test "$primeira" = "$titulo"
confere "sheet names a food" grep -q "^Alimento : ." <<< "$ficha"
valida=$("$raiz/$pasta/zavo-dados" valida "$dados" 2>&1)
estado=$?
confere "zavo-dados valida finds no problem in the shipped table (exit $estado)${valida:+: $valida}" test "$estado" -eq 0
valida=$("$raiz/$pasta/zavo-dados" valida "$raiz/$pasta/Tabelas/IFCT2017" 2>&1)
estado=$?
confere "zavo-dados valida finds no problem in the IFCT 2017 table (exit $estado)${valida:+: $valida}" test "$estado" -eq 0
# The link's target is absolute, so it resolves on this machine, not in the scratch root: follow
# it by hand.
pelo_link="$raiz$(readlink "$raiz/usr/bin/zavo-dados")"
ficha_link=$("$pelo_link" ficha "$dados" --indice 0 2>&1)
confere "usr/bin/zavo-dados target runs and gives the same sheet" test "$ficha_link" = "$ficha"

fim
