#!/bin/sh
# What an installation puts on disk, checked the way a distributor would: an installation
# under a home folder (a prefix with a blank, which the menu entry must quote) and the
# Debian package, with their menu entries and AppStream descriptions validated and the
# package's contents and lintian's verdict read.
#
#   installed_files.sh <build directory>
#
# Exits 77 (skipped) when the Debian tools are not installed.
set -eu
umask 022

construcao=$(cd "$1" && pwd)
for ferramenta in cpack dpkg-deb lintian desktop-file-validate appstreamcli; do
    command -v "$ferramenta" >/dev/null 2>&1 || { echo "skipped: $ferramenta not installed"; exit 77; }
done

pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
falha() {
    echo "FAIL: $*" >&2
    exit 1
}

# The descriptions must pass with no error; appstreamcli stays offline, since the
# screenshot's address is the project's example one.
valida() {
    desktop-file-validate "$1/share/applications/quenzo.desktop" || falha "desktop-file-validate: $1"
    appstreamcli validate --no-net "$1/share/metainfo/org.example.qz.quenzo.metainfo.xml" ||
        falha "appstreamcli validate: $1"
}

# A home installation: the launcher in bin, a relative link that reaches the program
# folder, and a menu entry that starts the launcher by its quoted full path.
prefixo="/home/jogador um/.local"
DESTDIR=$pasta/casa cmake --install "$construcao" --prefix "$prefixo" >/dev/null
raiz=$pasta/casa$prefixo
[ -L "$raiz/bin/quenzo" ] || falha "no launcher link in bin"
[ "$(readlink "$raiz/bin/quenzo")" = ../lib/quenzo/quenzo ] || falha "the launcher link is $(readlink "$raiz/bin/quenzo")"
[ -x "$raiz/bin/quenzo" ] || falha "the launcher does not reach the program"
for arquivo in Vardelo.dll quenzo.HLP; do
    [ -f "$raiz/lib/quenzo/$arquivo" ] || falha "no $arquivo beside the program"
done
grep -qx "Exec=\"$prefixo/bin/quenzo\"" "$raiz/share/applications/quenzo.desktop" ||
    falha "the menu entry does not start the launcher: $(grep ^Exec= "$raiz/share/applications/quenzo.desktop")"
valida "$raiz"

# The Debian package: exactly these files under /usr, and no lintian error.
cpack --config "$construcao/CPackConfig.cmake" -B "$pasta/pacote" >/dev/null
deb=$(ls "$pasta"/pacote/quenzo_1.01_*.deb)
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$pasta/conteudo"
cat >"$pasta/esperado" <<'LISTA'
./usr/games/quenzo
./usr/lib/quenzo/Vardelo.dll
./usr/lib/quenzo/quenzo
./usr/lib/quenzo/quenzo.HLP
./usr/share/applications/quenzo.desktop
./usr/share/doc/quenzo/changelog.gz
./usr/share/doc/quenzo/copyright
./usr/share/icons/hicolor/128x128/apps/quenzo.png
./usr/share/icons/hicolor/16x16/apps/quenzo.png
./usr/share/icons/hicolor/22x22/apps/quenzo.png
./usr/share/icons/hicolor/24x24/apps/quenzo.png
./usr/share/icons/hicolor/256x256/apps/quenzo.png
./usr/share/icons/hicolor/32x32/apps/quenzo.png
./usr/share/icons/hicolor/48x48/apps/quenzo.png
./usr/share/icons/hicolor/64x64/apps/quenzo.png
./usr/share/man/man6/quenzo.6.gz
./usr/share/metainfo/org.example.qz.quenzo.metainfo.xml
LISTA
LC_ALL=C sort -o "$pasta/esperado" "$pasta/esperado"
LC_ALL=C sort -o "$pasta/conteudo" "$pasta/conteudo"
diff -u "$pasta/esperado" "$pasta/conteudo" || falha "the package holds other files than expected"
dpkg-deb -c "$deb" | grep -q ' ./usr/games/quenzo -> \.\./lib/quenzo/quenzo$' || falha "the package's launcher is not a link to the program"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || falha "the dependencies were not computed: $(dpkg-deb -f "$deb" Depends)"

dpkg-deb -x "$deb" "$pasta/extraido"
grep -qx 'Exec="/usr/games/quenzo"' "$pasta/extraido/usr/share/applications/quenzo.desktop" ||
    falha "the package's menu entry does not start /usr/games/quenzo"
valida "$pasta/extraido/usr"

lintian --tag-display-limit 0 "$deb" >"$pasta/lintian" 2>&1 || true
cat "$pasta/lintian"
if grep -q '^E:' "$pasta/lintian"; then
    falha "lintian reports errors"
fi
echo "installed files: ok"
