# Shared by the end-to-end scripts that start the real program on a display of their own;
# sourced, not run. The sourcing script sets $pasta (a scratch folder) and $pid (the
# program, once started) before it calls these.

falha() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to 10 s while a command succeeds; fails with the message when it still does.
espera_enquanto() {
    motivo=$1
    shift
    tentativas=0
    while "$@"; do
        tentativas=$((tentativas + 1))
        [ "$tentativas" -lt 40 ] || falha "$motivo"
        sleep 0.25
    done
}

# The program still runs: it has a process that is not a zombie. A program that has ended
# stays a zombie until the shell waits for it, which it does not while it reads the output
# of a command substitution.
vivo() {
    estado_vivo=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -c1)
    [ -n "$estado_vivo" ] && [ "$estado_vivo" != Z ]
}

# Prints the first visible window whose caption matches the pattern, waiting up to the
# given seconds for one; fails (status 1) when none shows. The search is asked again until
# it answers: a window that goes while xdotool walks the tree ends xdotool with an X error
# (BadWindow), as a closing menu or dialog may at any moment. It gives up at once when the
# program ($pid, when set) has ended: no window of its will show any more.
espera_janela() {
    esperas_janela=0
    while :; do
        achada=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n 1)
        if [ -n "$achada" ]; then
            echo "$achada"
            return 0
        fi
        if [ -n "${pid:-}" ] && ! vivo; then
            echo "the program ended while a window was awaited" >&2
            return 1
        fi
        esperas_janela=$((esperas_janela + 1))
        [ "$esperas_janela" -lt $(($1 * 10)) ] || return 1
        sleep 0.1
    done
}

# Alt+A to the window with the focus, then waits up to the given seconds for the Ajuda menu
# to show: a window of the program's own, the second of its class (under a UTF-8 locale it
# has no classic caption to find it by). The menu holds the keyboard while it is open; the
# caller sends its item's key without focusing another window, which would close it.
abre_menu_ajuda() {
    xdotool key --clearmodifiers alt+a
    tentativas=0
    while [ "$(xdotool search --onlyvisible --class '^quenzo$' 2>/dev/null | wc -l)" -lt 2 ]; do
        tentativas=$((tentativas + 1))
        [ "$tentativas" -lt $(($1 * 10)) ] || falha "the Ajuda menu did not open"
        sleep 0.1
    done
}

# A display of our own of the given size ("800x600"), with any further server options:
# Xvfb picks the first free number and writes it to descriptor 3. Sets DISPLAY, and xvfb
# to the server's process. The server never resets: a reset, when the last client leaves,
# drops the connections it has not answered yet, as that of a program still starting while
# xdotool polls for its window.
inicia_xvfb() {
    numero="$pasta/display"
    : >"$numero"
    tamanho=$1
    shift
    Xvfb -displayfd 3 -screen 0 "${tamanho}x24" -nolisten tcp -noreset "$@" 3>"$numero" >"$pasta/xvfb.log" 2>&1 &
    xvfb=$!
    tentativas=0
    while ! grep -q '[0-9]' "$numero" 2>/dev/null; do
        kill -0 "$xvfb" 2>/dev/null || { cat "$pasta/xvfb.log" >&2; falha "Xvfb did not start"; }
        tentativas=$((tentativas + 1))
        [ "$tentativas" -lt 100 ] || falha "Xvfb gave no display number"
        sleep 0.1
    done
    DISPLAY=:$(tr -dc '0-9' <"$numero")
    export DISPLAY
}
