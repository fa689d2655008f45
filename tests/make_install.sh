#!/bin/sh
# `make install` and `make uninstall` of the source tree's Makefile, on its build tree, into
# a folder of the test's own (DESTDIR, a prefix with a space, the list of installed files
# given by INSTALLED): the program goes in without its symbols, as the Debian package has
# it; an uninstall leaves the folders exactly as they were before the first install, the
# ones that were there (empty or not) kept and every one the install made gone, after one
# install or two; and the program folder holding a player's rankings is kept with them,
# and said so.
#
#   make_install.sh <source tree> <build tree>
#
# Exits 77 (skipped) when the build tree has no program or readelf is missing.
set -eu

fonte=$(cd "$1" && pwd)
construcao=$(cd "$2" && pwd)
[ -x "$construcao/quenzo" ] || { echo "skipped: no program in $construcao"; exit 77; }
command -v readelf >/dev/null 2>&1 || { echo "skipped: readelf not installed"; exit 77; }
[ "$construcao" = "$fonte/build" ] || { echo "skipped: the Makefile installs from $fonte/build only"; exit 77; }

pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
falha() {
    echo "FAIL: $*" >&2
    exit 1
}

raiz=$pasta/raiz
prefixo="/home/jogador um/.local"
casa=$raiz$prefixo
lista=$pasta/installed-files.txt
# What the player had before: a menu folder with another program's entry, an empty icon
# folder, and nothing else of the game's folders.
mkdir -p "$casa/share/applications" "$casa/share/icons"
echo "[Desktop Entry]" >"$casa/share/applications/outro.desktop"
retrato() { (cd "$raiz" && find . -printf '%p %y\n' | LC_ALL=C sort); }
retrato >"$pasta/antes"

# The suite may run under make, whose variables reach a make started below it. The build
# tree is built already: the install's prerequisite that builds it is taken as done.
faz() {
    env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C "$fonte" -o installable "$@" \
        PREFIX="$prefixo" DESTDIR="$raiz" INSTALLED="$lista"
}

faz install >/dev/null
programa=$casa/lib/quenzo/quenzo
[ -x "$programa" ] || falha "no program in $casa/lib/quenzo"
secoes=$(readelf -S --wide "$programa" | grep -E -o '\.(symtab|debug_[a-z_]+)' | sort -u | tr '\n' ' ')
[ -z "$secoes" ] || falha "the installed program keeps its symbols ($secoes), $(wc -c <"$programa") bytes"
echo "installed program: $(wc -c <"$programa") bytes (the build's: $(wc -c <"$construcao/quenzo"))"

# Installed twice, uninstalled once: the folders are as they were.
faz install >/dev/null
faz uninstall >"$pasta/saida"
retrato >"$pasta/depois"
diff -u "$pasta/antes" "$pasta/depois" || falha "the uninstall left the folders above, not as they were"
[ ! -e "$lista" ] || falha "the list of installed files is left"

# A player's rankings beside the program: kept, with their folder, and said so.
faz install >/dev/null
printf 'x' >"$casa/lib/quenzo/Wrank.txt"
printf 'y' >"$casa/lib/quenzo/Lrank.txt"
faz uninstall >"$pasta/saida"
restantes=$(cd "$casa/lib/quenzo" && ls -A | LC_ALL=C sort | tr '\n' ' ')
[ "$restantes" = "Lrank.txt Wrank.txt " ] || falha "the program folder holds: $restantes"
grep -q "Kept $casa/lib/quenzo/.*rankings" "$pasta/saida" || falha "the uninstall did not say it kept the rankings: $(cat "$pasta/saida")"
[ "$(find "$casa/share" -name '*quenzo*' | wc -l)" -eq 0 ] || falha "files of the game are left in share"
echo "make install and make uninstall: ok"
