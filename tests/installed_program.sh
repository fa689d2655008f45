#!/bin/sh
# The installed game started as a player starts it. A system installation, read-only to
# players, is made in a temporary DESTDIR; the command of its menu entry is run as nobody,
# with a fresh home, on a private X display. The board must come up with no recovery
# message, F6 then Enter must write both ranking files into the player's own data folder,
# and the installation must be left exactly as it was.
#
#   installed_program.sh <build directory>
#
# Exits 77 (skipped) when not run as root (the player must be another user) or when the X
# tools are not installed.
set -eu
umask 022

construcao=$(cd "$1" && pwd)
. "$(dirname "$0")/x_session.sh"
[ "$(id -u)" -eq 0 ] || { echo "skipped: needs root to run the game as another user"; exit 77; }
for ferramenta in setpriv Xvfb xdotool xwininfo; do
    command -v "$ferramenta" >/dev/null 2>&1 || { echo "skipped: $ferramenta not installed"; exit 77; }
done

# Under /tmp, not the suite's temporary folder: that may lie below a home nobody can enter.
pasta=$(mktemp -d /tmp/quenzo-instalado.XXXXXX)
chmod 755 "$pasta"
pid=""
xvfb=""
limpa() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$pasta"
}
trap limpa EXIT
ranking_aberto() { xdotool search --onlyvisible --name '^Ranking' >/dev/null 2>&1; }

raiz=$pasta/raiz
DESTDIR=$raiz cmake --install "$construcao" --prefix /usr >/dev/null
casa=$pasta/casa
mkdir -m 700 "$casa" "$casa/run"
chown -R nobody:nogroup "$casa"

# Every name, kind, mode, owner, size, time and content of the installed tree.
retrato() {
    (cd "$raiz" && find . -printf '%p %y %m %U %s %T@ %l\n' | LC_ALL=C sort &&
        find . -type f -exec md5sum {} + | LC_ALL=C sort)
}
retrato >"$pasta/antes"

# The menu entry's command, inside the temporary root: the launcher link.
comando=$(sed -n 's/^Exec=//p' "$raiz/usr/share/applications/quenzo.desktop" | tr -d '"')
[ -L "$raiz$comando" ] || falha "the menu entry's command $comando is not the launcher link"

# Open to every local user: the game runs as nobody.
inicia_xvfb 800x600 -ac

cd /
setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i HOME="$casa" XDG_RUNTIME_DIR="$casa/run" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    "$raiz$comando" &
pid=$!

# The recovery message would come first, captioned like the board: the first window
# must be the board itself, as wide as its client area.
janela=$(espera_janela 20 '^Quenzo') || falha "no window appeared"
largura=$(xwininfo -id "$janela" | awk '/Width:/ {print $2}')
[ "$largura" -eq 617 ] || falha "a window $largura wide came before the board: the rankings could not be loaded"

xdotool windowfocus --sync "$janela" 2>/dev/null || true
xdotool key --clearmodifiers F6
ranking=$(espera_janela 20 '^Ranking') || falha "no ranking window after F6"
xdotool windowfocus --sync "$ranking" 2>/dev/null || true
xdotool key --clearmodifiers Return
espera_enquanto "the ranking window did not close on Enter" ranking_aberto

dados=$casa/.local/share/quenzo
[ -d "$dados" ] || falha "no per-user folder $dados"
[ "$(stat -c '%a %U' "$dados")" = "700 nobody" ] || falha "the per-user folder is $(stat -c '%a %U' "$dados")"
for arquivo in Wrank.txt Lrank.txt; do
    [ -f "$dados/$arquivo" ] || falha "no $arquivo in the per-user folder"
    [ "$(stat -c '%s %U' "$dados/$arquivo")" = "0 nobody" ] || falha "$arquivo is $(stat -c '%s %U' "$dados/$arquivo")"
done

xdotool windowfocus --sync "$janela" 2>/dev/null || true
xdotool key --clearmodifiers Escape
espera_enquanto "the program did not end on Esc" vivo
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || falha "the program ended with status $status"

retrato >"$pasta/depois"
diff -u "$pasta/antes" "$pasta/depois" || falha "the installed tree changed"
echo "installed program: ok"
