#!/bin/sh
# What every test gets: each of the six variables names a folder of the suite's own, below
# the given one, that exists; the runtime folder is private (0700); none is the home of
# the user running the suite.
#
#   ambiente_confere.sh <the suite's folder>
set -eu
raiz=$1
casa_real=$(getent passwd "$(id -u)" | cut -d: -f6)
for variavel in HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR TMPDIR; do
    eval "valor=\${$variavel:-}"
    case "$valor" in
        "$raiz"/*) ;;
        *) echo "FAIL: $variavel is '$valor', not below $raiz" >&2; exit 1 ;;
    esac
    [ -d "$valor" ] || { echo "FAIL: $variavel names $valor, which is not a folder" >&2; exit 1; }
    [ "$valor" != "$casa_real" ] || { echo "FAIL: $variavel is the user's home" >&2; exit 1; }
done
modo=$(stat -c '%a' "$XDG_RUNTIME_DIR")
[ "$modo" = 700 ] || { echo "FAIL: XDG_RUNTIME_DIR has mode $modo" >&2; exit 1; }
echo "every test runs in the suite's own folders"
