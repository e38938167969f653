#!/bin/sh
# Runs a program built for Windows under Wine, in the Wine prefix given first (the build's own,
# so that tests never touch ~/.wine), with the DLLs of the cache (Qt's) and of the compiler's
# runtime on its path.
#   wine.sh PREFIX PROGRAM.exe ARGUMENTS...
set -eu
WINEPREFIX=$1
shift
cache=${ZAVO_CACHE_WINDOWS:-/var/cache/tabela-zavo-windows}
caminho=
for d in "$cache"/qt-*/bin /usr/lib/gcc/x86_64-w64-mingw32/*-posix /usr/x86_64-w64-mingw32/lib; do
  [ -d "$d" ] && caminho="$caminho${caminho:+;}$d"
done
export WINEPREFIX WINEPATH="$caminho"
# Wine keeps the QT_ variables (QT_QPA_PLATFORM, ...) from Windows programs, as meant for the
# host's Qt; WINEQT_... reaches them as QT_....
for v in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
  eval "export WINE$v=\"\$$v\""
done
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winemenubuilder.exe=d;mscoree=;mshtml=}
# The prefix is made once (wineboot), before the first program, not by two at once.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  ( flock 9; [ -f "$WINEPREFIX/system.reg" ] || { wineboot -i >/dev/null 2>&1; wineserver -w; } ) 9>"$WINEPREFIX.trava"
fi
exec wine "$@"
