#!/bin/sh
# Runs a program of the Windows build under Wine, in the suite's own folders:
#   windows_wine.sh prepara        makes the suite's Wine prefix (once, before the tests)
#   windows_wine.sh encerra        stops its Wine server (after them)
#   windows_wine.sh PROGRAM ARG... runs the program in it and gives back its exit status
# The prefix lies in the suite's home (HOME is set by ambiente.cmake), never in the
# invoking user's; Wine offers no add-ons (Mono, Gecko) and prints none of its own traces.
set -eu
export WINEPREFIX="$HOME/wine"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# A program that needs no window runs without a display, as it would on a server.
case "${1:-}" in
    prepara)
        env -u DISPLAY wine wineboot --init >/dev/null 2>&1
        wineserver -w
        ;;
    encerra)
        [ ! -d "$WINEPREFIX" ] || wineserver -k 2>/dev/null || true
        ;;
    *)
        exec wine "$@"
        ;;
esac
