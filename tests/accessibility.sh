#!/bin/sh
# Runs the accessibility client against the real program: a private X display, a private
# session bus (which starts the accessibility bus and its registry on demand).
#
#   accessibility.sh <program directory> leitura|partida
#
# Exits 77 (skipped) when the tools are not installed.
set -eu

aqui=$(cd "$(dirname "$0")" && pwd)
. "$aqui/x_session.sh"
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

# No auto-repeat: on a busy machine a key press held too long between its press and its
# release must not become two.
inicia_xvfb 800x600 -r
export XDG_RUNTIME_DIR="$pasta"

# Debian's python, which has the accessibility bindings.
status=0
dbus-run-session -- /usr/bin/python3 "$aqui/accessibility_client.py" "$1" "$2" || status=$?
exit "$status"
