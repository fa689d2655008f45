#!/bin/sh
# The help window of the real program on a virtual X display, as a player opens it from
# the menu: on a screen wide enough it opens beside the board, on a smaller one centred,
# always wholly inside the screen, with the topic as its caption; Esc closes it and the
# game goes on.
#
#   end_to_end_help.sh <program directory>
#
# Exits 77 (skipped) when the X tools are not installed.
set -eu

programa=$(cd "$1" && pwd)
. "$(dirname "$0")/x_session.sh"
for ferramenta in Xvfb xdotool xwininfo xprop; do
    command -v "$ferramenta" >/dev/null 2>&1 || { echo "skipped: $ferramenta not installed"; exit 77; }
done
[ -f "$programa/quenzo.HLP" ] || { echo "FAIL: no help file in $programa" >&2; exit 1; }

pasta=$(mktemp -d)
pid=""
xvfb=""
termina() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
    if [ -n "$xvfb" ] && kill -0 "$xvfb" 2>/dev/null; then kill "$xvfb" 2>/dev/null || true; fi
    pid=""
    xvfb=""
}
trap 'termina; rm -rf "$pasta"' EXIT

ajuda_aberta() { xdotool search --onlyvisible --name '^Ajuda - ' >/dev/null 2>&1; }

# "left top width height" of a window on the screen.
geometria() {
    xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
                             /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

cp "$programa/quenzo" "$programa/Vardelo.dll" "$programa/quenzo.HLP" "$pasta/"

# One screen size: starts the program, opens "Introdução" from the Ajuda menu and checks
# where the help lands. The second argument says where: "beside" or "centred".
verifica() {
    tela=$1
    esperado=$2
    larguraTela=${tela%x*}
    alturaTela=${tela#*x}

    inicia_xvfb "$tela"

    # In a UTF-8 locale, as a desktop session has: under the C locale the toolkit writes the
    # classic caption property's accented letters as UTF-8 bytes labelled Latin-1.
    LC_ALL=C.UTF-8 "$pasta/quenzo" &
    pid=$!
    janela=$(espera_janela 20 '^Quenzo') || falha "$tela: no window appeared"
    xdotool windowfocus --sync "$janela" 2>/dev/null || true
    # The Ajuda menu, then its first item.
    abre_menu_ajuda 20
    xdotool key --clearmodifiers i
    ajuda=$(espera_janela 20 '^Ajuda - ') || falha "$tela: no help window"

    # Both the modern and the classic caption property, exactly; read in a UTF-8 locale,
    # where xprop prints the accented letters as themselves rather than as escapes.
    for propriedade in _NET_WM_NAME WM_NAME; do
        titulo=$(LC_ALL=C.UTF-8 xprop -id "$ajuda" "$propriedade" | sed 's/^[^"]*"//; s/"$//')
        [ "$titulo" = "Ajuda - Introdução" ] || falha "$tela: the help's $propriedade is \"$titulo\""
    done

    set -- $(geometria "$janela")
    tabuleiroX=$1 tabuleiroY=$2 tabuleiroL=$3
    set -- $(geometria "$ajuda")
    x=$1 y=$2 l=$3 a=$4
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + l)) -le "$larguraTela" ] && [ $((y + a)) -le "$alturaTela" ] ||
        falha "$tela: the help at $x,$y ($l x $a) reaches past the screen"
    case $esperado in
    beside)
        [ "$x" -eq $((tabuleiroX + tabuleiroL)) ] && [ "$y" -eq "$tabuleiroY" ] ||
            falha "$tela: the help at $x,$y is not beside the board at $tabuleiroX,$tabuleiroY ($tabuleiroL wide)" ;;
    centred)
        meioX=$((x + l / 2 - larguraTela / 2))
        meioY=$((y + a / 2 - alturaTela / 2))
        [ "${meioX#-}" -le 1 ] && [ "${meioY#-}" -le 1 ] ||
            falha "$tela: the help at $x,$y ($l x $a) is not centred" ;;
    esac

    xdotool windowfocus --sync "$ajuda" 2>/dev/null || true
    xdotool key --clearmodifiers Escape
    espera_enquanto "$tela: the help did not close on Esc" ajuda_aberta
    # Only the help went: the board is still there.
    sleep 0.3
    vivo || falha "$tela: the program ended with the help"
    xdotool search --onlyvisible --name '^Quenzo' >/dev/null 2>&1 || falha "$tela: the board went with the help"

    xdotool windowfocus --sync "$janela" 2>/dev/null || true
    xdotool key --clearmodifiers Escape
    espera_enquanto "$tela: the program did not end on Esc" vivo
    wait "$pid" || falha "$tela: the program ended with a failure"
    pid=""
    termina
}

verifica 1920x1080 beside
verifica 1280x1024 centred
echo "end to end, help: ok"
