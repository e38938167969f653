#!/usr/bin/env bash
# End to end under Wine: the installer, silent (/S), into a fresh Wine prefix whose user is João
# (C:\users\João); the Start menu's entry; the installed program on an X display (Xvfb) through
# Qt's windows platform, on a table folder with a non-ASCII name, showing the sheet that the
# installed zavo-dados.exe draws (tst_instalado.exe); then the uninstaller, silent, after which
# nothing of the program is left in Program Files.
#   instalacao.sh INSTALADOR.exe TST_INSTALADO.exe
set -euo pipefail
instalador=$1
teste=$2
wine_sh=$(cd "$(dirname "$0")/../../cmake" && pwd)/wine.sh
if [ ! -f "$instalador" ]; then
  echo "no installer $instalador: cmake --build --preset windows --target instalador" >&2
  exit 1
fi
raiz=$(mktemp -d /tmp/zavo-instalacao-XXXXXX)
termina() {
  WINEPREFIX=$raiz/wine wineserver -k 2>/dev/null || true
  rm -rf "$raiz"
}
trap termina EXIT

# Wine names the user's profile folder after $USER; the names reach Windows as UTF-8 makes them.
export LC_ALL=C.UTF-8 USER=João LOGNAME=João
export WINEPREFIX=$raiz/wine WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
wineboot -i >/dev/null 2>&1
wineserver -w
c=$WINEPREFIX/drive_c
[ -d "$c/users/João" ] || { echo "the Wine prefix has no C:\\users\\João" >&2; ls "$c/users" >&2; exit 1; }

wine "$instalador" /S
wineserver -w
pf="$c/Program Files/Tabela ZAVO"
for f in zavo.exe zavo-dados.exe Desinstalar.exe Dados/ArqIng.dad Tabelas/IFCT2017/ArqIng.dad \
         plugins/platforms/qwindows.dll fontes/LiberationMono-Regular.ttf translations/qtbase_pt_BR.qm; do
  [ -f "$pf/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
[ -f "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tabela ZAVO.lnk" ] ||
  { echo "no entry in the Start menu" >&2; exit 1; }
echo "installed: $(find "$pf" -type f | wc -l) files"

# zavo.exe is a windowed program: started from a console (cmd in a terminal), its --version still
# reaches that console. The terminal's control sequences and the spaces (drawn as cursor moves)
# are left out of the comparison.
esperada=$(wine "$pf/zavo.exe" --version | tr -d ' \r\n')
no_console=$(script -qec "wine cmd /c 'cd /d C:\\Program Files\\Tabela ZAVO & zavo.exe --version'" /dev/null </dev/null |
  sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d ' \r\n')
[ -n "$esperada" ] && [ "$no_console" = "$esperada" ] ||
  { echo "zavo.exe --version in a console: [$no_console], not [$esperada]" >&2; exit 1; }
echo "zavo.exe --version in a console: $esperada"
# Its Wine processes end before those with a display start.
wineserver -w

# A table of João's own, in a folder whose name is not ASCII.
tabela="$c/users/João/Documents/Tabelas de alimentação"
mkdir -p "$tabela"
cp "$pf"/Dados/ArqIng.dad "$pf"/Dados/ArqGruIng.dad "$tabela"/

# Wine's display is the X server's; its own wineserver ends with the display.
ZAVO_INSTALADO="C:/Program Files/Tabela ZAVO" ZAVO_TABELA="C:/users/João/Documents/Tabelas de alimentação" \
  QT_QPA_PLATFORM=windows xvfb-run -a -s "-screen 0 1280x1024x24" \
  sh -c '"$0" "$WINEPREFIX" "$1" -o "Z:$2,txt"; r=$?; wineserver -k; exit $r' "$wine_sh" "$teste" "$raiz/saida.txt" ||
  { cat "$raiz/saida.txt" 2>/dev/null; exit 1; }
cat "$raiz/saida.txt"

wine "$pf/Desinstalar.exe" /S
wineserver -w
if [ -e "$pf" ]; then
  echo "left in Program Files after uninstalling:" >&2
  find "$pf" >&2
  exit 1
fi
[ ! -e "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tabela ZAVO.lnk" ] ||
  { echo "the Start menu's entry was left" >&2; exit 1; }
echo "uninstalled: nothing left"
