#!/bin/sh
# Runs a program of the Windows build under Wine, in the suite's own folders:
#   windows_wine.sh prepara        makes the suite's Wine prefixes (once, before the tests)
#   windows_wine.sh proprio PASTA  makes PASTA a Wine prefix of its own, for a test that
#                                  shows windows on a display of its own
#   windows_wine.sh encerra        stops the shared prefix's Wine server (after the tests)
#   windows_wine.sh PROGRAM ARG... runs the program in the shared prefix, giving back its
#                                  exit status
# The prefixes lie in the suite's home (HOME is set by ambiente.cmake), never in the
# invoking user's; Wine offers no add-ons (Mono, Gecko) and prints none of its own traces.
#
# Every program of a prefix shares one Wine server and one desktop process, which the
# first program started there ties to its display for good: the programs that need no
# window share $HOME/wine, and a test with windows copies the untouched model beside it
# ($HOME/wine-modelo) into a prefix of its own, which costs a copy instead of a new set-up.
set -eu
modelo="$HOME/wine-modelo"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
case "${1:-}" in
    prepara)
        rm -rf "$modelo" "$HOME/wine"
        WINEPREFIX="$modelo" env -u DISPLAY wine wineboot --init >/dev/null 2>&1
        WINEPREFIX="$modelo" wineserver -w
        cp -a "$modelo" "$HOME/wine"
        ;;
    proprio)
        rm -rf "$2"
        cp -a "$modelo" "$2"
        ;;
    encerra)
        [ ! -d "$HOME/wine" ] || WINEPREFIX="$HOME/wine" wineserver -k 2>/dev/null || true
        ;;
    *)
        # A program that needs no window runs without a display, as it would on a server.
        WINEPREFIX="$HOME/wine" exec env -u DISPLAY wine "$@"
        ;;
esac
