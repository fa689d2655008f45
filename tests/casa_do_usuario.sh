#!/bin/sh
# The invoking user's own ranking folders, $XDG_DATA_HOME/quenzo/ and
# ~/.local/share/quenzo/, pictured before the suite runs and compared after it: every
# name, kind, size, modification time and content must be as it was, and a folder that
# was not there must still be missing. Only read, never written: the files are a player's.
#
#   casa_do_usuario.sh antes <picture file>
#   casa_do_usuario.sh depois <picture file>
set -eu
modo=$1
retrato=$2

pastas() {
    [ -z "${HOME:-}" ] || echo "$HOME/.local/share/quenzo"
    case "${XDG_DATA_HOME:-}" in
        /*) echo "$XDG_DATA_HOME/quenzo" ;;
    esac
}

retrata() {
    pastas | LC_ALL=C sort -u | while read -r pasta; do
        if [ -e "$pasta" ] || [ -L "$pasta" ]; then
            find "$pasta" -printf '%p %y %m %s %T@\n' | LC_ALL=C sort
            find "$pasta" -type f -exec sha256sum {} + | LC_ALL=C sort
        else
            echo "$pasta missing"
        fi
    done
}

case "$modo" in
    antes)
        retrata >"$retrato"
        cat "$retrato"
        ;;
    depois)
        [ -f "$retrato" ] || { echo "FAIL: no picture taken before the run: $retrato" >&2; exit 1; }
        retrata >"$retrato.depois"
        if ! diff -u "$retrato" "$retrato.depois"; then
            echo "FAIL: a test changed the invoking user's rankings" >&2
            exit 1
        fi
        rm -f "$retrato" "$retrato.depois"
        echo "the user's ranking folders are as they were"
        ;;
    *)
        echo "usage: $0 antes|depois <picture file>" >&2
        exit 2
        ;;
esac
