#!/bin/sh
# Runs the accessibility client against the real program: a private X display, a private
# session bus (which starts the accessibility bus and its registry on demand).
#
#   accessibility.sh <program directory> leitura|partida
#
# Exits 77 (skipped) when the tools are not installed.
set -eu

aqui=$(cd "$(dirname "$0")" && pwd)
for ferramenta in Xvfb dbus-run-session xdotool; do
    command -v "$ferramenta" >/dev/null 2>&1 || { echo "skipped: $ferramenta not installed"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "skipped: at-spi2-core not installed"; exit 77; }

pasta=$(mktemp -d)
xvfb=""
limpa() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$pasta"
}
trap limpa EXIT

# The server picks a free display and writes its number.
mkfifo "$pasta/display"
# No auto-repeat: on a busy machine a key press held too long between its press and its
# release must not become two.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -r 3>"$pasta/display" >/dev/null 2>&1 &
xvfb=$!
read -r numero <"$pasta/display"
export DISPLAY=":$numero"
tentativas=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    tentativas=$((tentativas + 1))
    [ "$tentativas" -lt 40 ] || { echo "FAIL: the X server on $DISPLAY never answered" >&2; exit 1; }
    sleep 0.25
done
export XDG_RUNTIME_DIR="$pasta"

# Debian's python, which has the accessibility bindings.
status=0
dbus-run-session -- /usr/bin/python3 "$aqui/accessibility_client.py" "$1" "$2" || status=$?
exit "$status"
