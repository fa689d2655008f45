#!/bin/sh
# `make clean` on a copy of the Makefile beside a build directory holding rankings and
# build products: the products go, the two ranking files stay byte for byte.
#
#   clean_keeps_rankings.sh <Makefile>
set -eu

pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
falha() {
    echo "FAIL: $*" >&2
    exit 1
}

cp "$1" "$pasta/Makefile"
mkdir -p "$pasta/build/src/window" "$pasta/build-sanitize" "$pasta/build-fuzz"
# Rankings of any bytes, among them what a careless copy or text tool would change.
printf 'Ana\000\377\r\n\t' >"$pasta/build/Wrank.txt"
head -c 320 /dev/urandom >"$pasta/build/Lrank.txt"
cp "$pasta/build/Wrank.txt" "$pasta/Wrank.esperado"
cp "$pasta/build/Lrank.txt" "$pasta/Lrank.esperado"
touch "$pasta/build/quenzo" "$pasta/build/CMakeCache.txt" "$pasta/build/src/window/board_view.o" \
      "$pasta/build/Wrank.txt.bak" "$pasta/build-sanitize/x" "$pasta/build-fuzz/x"

# The Windows program folder likewise; the Windows tool chain, made once, stays whole.
mkdir -p "$pasta/build-windows/programa/src" "$pasta/build-windows/ferramentas/qt"
cp "$pasta/build/Lrank.txt" "$pasta/build-windows/programa/Wrank.txt"
touch "$pasta/build-windows/programa/quenzo.exe" "$pasta/build-windows/programa/src/x.obj" \
      "$pasta/build-windows/ferramentas/carimbo"

make -s -C "$pasta" clean >/dev/null

cmp "$pasta/build-windows/programa/Wrank.txt" "$pasta/Lrank.esperado" || falha "the Windows Wrank.txt changed"
restantes=$(cd "$pasta/build-windows/programa" && ls -A | tr '\n' ' ')
[ "$restantes" = "Wrank.txt " ] || falha "build-windows/programa still holds: $restantes"
[ -f "$pasta/build-windows/ferramentas/carimbo" ] || falha "the Windows tool chain was removed"
cmp "$pasta/build/Wrank.txt" "$pasta/Wrank.esperado" || falha "Wrank.txt changed"
cmp "$pasta/build/Lrank.txt" "$pasta/Lrank.esperado" || falha "Lrank.txt changed"
restantes=$(cd "$pasta/build" && ls -A | sort | tr '\n' ' ')
[ "$restantes" = "Lrank.txt Wrank.txt " ] || falha "build/ still holds: $restantes"
[ ! -e "$pasta/build-sanitize" ] && [ ! -e "$pasta/build-fuzz" ] || falha "the other build trees are left"

# Without rankings nothing of build/ is left, and a second clean finds nothing to do.
rm "$pasta/build/Wrank.txt" "$pasta/build/Lrank.txt"
make -s -C "$pasta" clean >/dev/null
[ ! -e "$pasta/build" ] || falha "an empty build/ is left"
make -s -C "$pasta" clean >/dev/null || falha "cleaning a clean tree fails"
echo "make clean keeps the rankings"
