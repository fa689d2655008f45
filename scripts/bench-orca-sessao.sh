#!/bin/sh
# One session of scripts/bench-orca: its own folders, locale, display and session bus.
#   bench-orca-sessao.sh <program directory> <way of playing> <deals>
set -eu
aqui=$(cd "$(dirname "$0")" && pwd)
pasta=$(mktemp -d)
xvfb=""
sessao=""
limpa() {
    # The player ends everything it started once it is told to stop.
    [ -n "$sessao" ] && pkill -TERM -P "$sessao" 2>/dev/null && sleep 3 || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "${BENCH_ORCA_GUARDA:-}" ] && echo "session folder kept: $pasta" || rm -rf "$pasta"
}
trap limpa EXIT
trap 'exit 1' INT TERM HUP
for sub in home config data cache run locale; do mkdir -p "$pasta/$sub"; done
chmod 700 "$pasta/run"
# The C library here may have no Brazilian locale, and speech-dispatcher refuses to start in
# a locale it cannot set: one made in the session's own folder.
localedef -i pt_BR -f UTF-8 "$pasta/locale/pt_BR.UTF-8" 2>/dev/null || true
exec 3>"$pasta/tela"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$pasta/tela" ] && break; sleep 0.1; done
tela=$(cat "$pasta/tela")
env -i PATH=/usr/bin:/bin DISPLAY=":$tela" HOME="$pasta/home" XDG_CONFIG_HOME="$pasta/config" \
    XDG_DATA_HOME="$pasta/data" XDG_CACHE_HOME="$pasta/cache" XDG_RUNTIME_DIR="$pasta/run" TMPDIR="$pasta" \
    LOCPATH="$pasta/locale" LANG=pt_BR.UTF-8 \
    dbus-run-session -- /usr/bin/python3 "$aqui/bench-orca-jogador.py" "$1" "$2" "$3" "$pasta" 2>"$pasta/erros" &
sessao=$!
wait "$sessao" ||
    { tail -20 "$pasta/erros"; exit 1; }
