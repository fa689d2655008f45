#!/bin/sh
# A whole session of the real program under valgrind's memcheck, on a private virtual X
# display: pairs played, hint, undo, shuffle, pause and resume, the ranking, about and help
# windows, a new game, then Esc. It passes when valgrind saw no invalid access and no
# definite leak outside the toolkit's own libraries (those are listed in the suppressions
# file), and the program ended with status 0.
#
#   memcheck_session.sh <program directory> <suppressions file>
#
# Exits 77 (skipped) when valgrind or the X tools are not installed.
set -eu

programa=$(cd "$1" && pwd)
supressoes=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
. "$(dirname "$0")/x_session.sh"

for ferramenta in valgrind Xvfb xdotool xwininfo import convert; do
    command -v "$ferramenta" >/dev/null 2>&1 || { echo "skipped: $ferramenta not installed"; exit 77; }
done

# Height of the board window's client area.
CLIENTE_A=490
# The face covers the tile picture from (6, 0) to (46, 50).
FACE_X=6
FACE_L=40
FACE_A=50
# valgrind's own status when it found errors, unlike anything the program returns.
ERRO_VALGRIND=99
# Under valgrind the program runs some tens of times slower than natively.
ESPERA_JANELA=240
PAUSA=0.7

pasta=$(mktemp -d)
xvfb=""
pid=""
limpa() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
    fi
    # QUENZO_MEMCHECK_KEEP names a directory that keeps the whole report and the last
    # pictures of the board, for a closer look.
    if [ -n "${QUENZO_MEMCHECK_KEEP:-}" ]; then
        mkdir -p "$QUENZO_MEMCHECK_KEEP" && cp "$pasta"/*.log "$pasta"/*.png "$QUENZO_MEMCHECK_KEEP/" 2>/dev/null || true
    fi
    rm -rf "$pasta"
}
trap limpa EXIT
trap 'exit 2' INT TERM

log="$pasta/memcheck.log"
mostra_log() {
    [ -f "$log" ] || return 0
    echo "---- valgrind report (errors and definite leaks) ----" >&2
    # Every error block and the summaries, without valgrind's banner.
    awk '
        /^==[0-9]+== (Memcheck|Copyright|Using Valgrind|Command:|Parent PID)/ { next }
        { print }
    ' "$log" | sed 's/^==[0-9]*== \{0,1\}//' | head -n 400 >&2
    echo "---- end of valgrind report ----" >&2
    if [ -s "$pasta/saida.log" ]; then
        echo "---- the program's own output (last lines) ----" >&2
        tail -n 40 "$pasta/saida.log" >&2
    fi
}

falha() {
    echo "FAIL: $*" >&2
    mostra_log
    exit 1
}

cp "$programa/quenzo" "$programa/Vardelo.dll" "$pasta/"
[ -f "$programa/quenzo.HLP" ] && cp "$programa/quenzo.HLP" "$pasta/"

inicia_xvfb 800x600
# The toolkit compiles often-used regular expressions to machine code at run time; memcheck
# cannot follow that code and reports its reads as uninitialised.
export QT_ENABLE_REGEXP_JIT=0

inicio=$(date +%s)

# Started from another directory: everything is found beside the program.
cd /
valgrind --tool=memcheck --error-exitcode="$ERRO_VALGRIND" \
    --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
    --track-origins=yes --child-silent-after-fork=yes --num-callers=40 --fullpath-after= \
    --suppressions="$supressoes" --log-file="$log" \
    "$pasta/quenzo" >"$pasta/saida.log" 2>&1 &
pid=$!

janela=$(espera_janela "$ESPERA_JANELA" '^Quenzo  1\.01') \
    || falha "no window appeared"
altura=$(xwininfo -id "$janela" | awk '/Height:/ {print $2}')
# The menu bar sits above the client area.
topo=$((altura - CLIENTE_A))

quadro="$pasta/quadro.png"
fotografa() {
    import -window "$janela" "png:$1"
}

# Number of pixels in a rectangle of the client area for which the fx expression holds.
conta() {
    convert "$1" -crop "$4x$5+$2+$(($3 + topo))" +repage -fx "$6" -format "%[fx:int(mean*w*h+0.5)]" info:
}

# Number of distinct colours in a rectangle of the client area.
cores() {
    convert "$1" -crop "$4x$5+$2+$(($3 + topo))" +repage -format %k info:
}

# Wait for the first painting: the status bar's label and the top tile have been drawn.
tentativas=0
while :; do
    fotografa "$quadro"
    if [ "$(conta "$quadro" 0 469 100 21 'luminance<0.35')" -gt 10 ] &&
        [ "$(cores "$quadro" 294 209 40 50)" -gt 8 ]; then
        break
    fi
    tentativas=$((tentativas + 1))
    [ "$tentativas" -lt 240 ] || falha "the window was never painted"
    sleep 0.5
done

# Left and top of a slot's tile in the client area, from the board's fixed layout.
posicao() {
    awk -v s="$1" 'BEGIN {
        l = 0
        if (s <= 11)       { x = 12 - s;        y = 0 }
        else if (s <= 19)  { x = 13 - (s - 9);  y = 1 }
        else if (s <= 29)  { x = 13 - (s - 18); y = 2 }
        else if (s <= 31)  { x = 14 - (s - 30); y = 3.5 }
        else if (s <= 43)  { x = 12 - (s - 32); y = 3 }
        else if (s <= 55)  { x = 12 - (s - 44); y = 4 }
        else if (s == 56)  { x = 0;             y = 3.5 }
        else if (s <= 66)  { x = 13 - (s - 55); y = 5 }
        else if (s <= 74)  { x = 13 - (s - 64); y = 6 }
        else if (s <= 86)  { x = 12 - (s - 75); y = 7 }
        else if (s <= 122) { t = s - 87;  x = 9 - t % 6; y = int(t / 6) + 1; l = 1 }
        else if (s <= 138) { t = s - 123; x = 8 - t % 4; y = int(t / 4) + 2; l = 2 }
        else if (s <= 142) { t = s - 139; x = 7 - t % 2; y = int(t / 2) + 3; l = 3 }
        else               { x = 6.5; y = 3.5; l = 4 }
        printf "%d %d\n", x * 40 + 6 * l + 4, y * 50 - 6 * l + 58
    }'
}

# Takes a picture of the board once it has stopped changing: under valgrind a repaint can
# come well after the event that asked for it.
QUADRO_TOPO=44
QUADRO_A=421
fotografa_quieto() {
    fotografa "$1"
    tentativas_q=0
    iguais=0
    while [ "$iguais" -lt 2 ]; do
        sleep 0.5
        fotografa "$pasta/outra.png"
        diferentes=$(convert "$1" "$pasta/outra.png" -crop "617x${QUADRO_A}+0+$((QUADRO_TOPO + topo))" +repage \
            -compose difference -composite -threshold 1% -format "%[fx:int(mean*w*h+0.5)]" info:)
        mv "$pasta/outra.png" "$1"
        if [ "$diferentes" -eq 0 ]; then
            iguais=$((iguais + 1))
        else
            iguais=0
        fi
        tentativas_q=$((tentativas_q + 1))
        [ "$tentativas_q" -lt 60 ] || falha "the board never stopped changing"
    done
}

# The tiles that are free on a full board.
LIVRES="0 11 12 19 20 29 57 66 67 74 75 86 30 56 87 92 93 98 99 104 105 110 111 116 117 122 123 126 127 130 131 134 135 138 143"

exige_vivo() {
    vivo || falha "the program ended during the session"
}

foca() {
    timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || true
}

tecla() {
    exige_vivo
    foca "$janela"
    xdotool key --clearmodifiers "$1"
    sleep "$PAUSA"
}

clica() {
    exige_vivo
    set -- $(posicao "$1")
    xdotool mousemove --window "$janela" $(($1 + FACE_X + FACE_L / 2)) $(($2 + FACE_A / 2 + topo)) click 1
    sleep "$PAUSA"
}

# Number of pixels of a slot's face that differ between two pictures of the board.
mudou() {
    set -- "$1" "$2" $(posicao "$3")
    convert "$1" "$2" -crop "${FACE_L}x${FACE_A}+$(($3 + FACE_X))+$(($4 + topo))" +repage \
        -compose difference -composite -threshold 8% -format "%[fx:int(mean*w*h+0.5)]" info:
}

# Slot 1 lies between slots 0 and 2 with nothing on it: a click there is on a tile that is
# not free, which clears the selection and the hint marks.
PRESA=1

# F5 marks a pair of free tiles; they are found by comparing the board before and after,
# then played: both leave the board. Only on a full board, whose free tiles are LIVRES.
# A picture taken before the board had settled shows more than two changes: then the
# marks are cleared and the hint asked for again. Leaves the two slots in par.
joga_dica() {
    antes="$pasta/antes.png"
    depois="$pasta/depois.png"
    pedidos=0
    while :; do
        fotografa_quieto "$antes"
        tecla F5
        tentativas=0
        while :; do
            fotografa "$depois"
            marcadas=""
            for s in $LIVRES; do
                if [ "$(mudou "$antes" "$depois" "$s")" -gt $((FACE_L * FACE_A / 4)) ]; then
                    marcadas="$marcadas $s"
                fi
            done
            set -- $marcadas
            [ $# -lt 2 ] || break
            tentativas=$((tentativas + 1))
            [ "$tentativas" -lt 30 ] || falha "F5 marked no pair of free tiles (changed:$marcadas)"
            sleep 0.5
        done
        [ $# -ne 2 ] || break
        pedidos=$((pedidos + 1))
        [ "$pedidos" -lt 3 ] || falha "F5 marked $# tiles:$marcadas"
        echo "the board changed in $# free tiles after F5; asking again"
        clica "$PRESA"
    done
    clica "$1"
    clica "$2"
    # The tile clicked second still shows its plain base unless the pair was removed.
    tentativas=0
    while :; do
        fotografa "$depois"
        [ "$(mudou "$antes" "$depois" "$2")" -le $((FACE_L * FACE_A / 4)) ] || break
        tentativas=$((tentativas + 1))
        [ "$tentativas" -lt 30 ] || falha "the hinted pair $1 $2 was not removed"
        sleep 0.5
    done
    par="$1 $2"
}

# Waits for a modal window by its caption, closes it with Return, and waits until it is gone.
dialogo() {
    tecla "$1"
    exige_vivo
    dlg=$(espera_janela 60 "$2") || falha "no window $2 after $1"
    sleep 1
    foca "$dlg"
    xdotool key --clearmodifiers Return
    tentativas=0
    while xdotool search --onlyvisible --name "$2" >/dev/null 2>&1; do
        tentativas=$((tentativas + 1))
        [ "$tentativas" -lt 60 ] || falha "the window $2 did not close on Return"
        sleep 0.5
    done
    sleep "$PAUSA"
}

# A pair found by the hint and removed, undone, and another one: the board is full again
# after the undo, so its free tiles are known.
joga_dica
echo "hinted pair removed: $par"
tecla ctrl+z
# Undo brings the pair back as it was before the hint.
fotografa_quieto "$quadro"
for s in $par; do
    [ "$(mudou "$antes" "$quadro" "$s")" -le $((FACE_L * FACE_A / 20)) ] || falha "Ctrl+Z did not bring back slot $s"
done
joga_dica
echo "hinted pair removed: $par"

# Plain clicks: a free tile selected, another free one that either takes the selection or
# removes the pair, a click on a tile that is not free, which clears it, and a click on
# the selection.
for s in 0 11 12 19 20 29 57 66 67 74; do
    clica "$s"
done
clica "$PRESA"
clica 143
clica 143

tecla ctrl+z
tecla F3
# F4 pauses: the cover with its blue caption hides the board; F4 again resumes.
tecla F4
tentativas=0
while :; do
    fotografa "$quadro"
    [ "$(conta "$quadro" 150 200 317 100 'b>0.8 && r<0.3 && g<0.3')" -le 200 ] || break
    tentativas=$((tentativas + 1))
    [ "$tentativas" -lt 30 ] || falha "no pause cover after F4"
    sleep 0.5
done
tecla F4

dialogo F6 '^Ranking$'
dialogo F1 '^Sobre$'

# The help window, from the menu Ajuda > Introdução; it stays open until the board closes.
exige_vivo
foca "$janela"
abre_menu_ajuda 60
xdotool key --clearmodifiers i
espera_janela 60 'Ajuda' >/dev/null || falha "no help window"
sleep 1

tecla F2
for s in 0 11 87 92 143; do
    clica "$s"
done

# Esc ends the program.
tecla Escape
tentativas=0
while kill -0 "$pid" 2>/dev/null; do
    tentativas=$((tentativas + 1))
    [ "$tentativas" -lt 240 ] || falha "the program did not end on Esc"
    sleep 0.5
done
status=0
wait "$pid" || status=$?
pid=""
fim=$(date +%s)

erros=$(sed -n 's/^==[0-9]*== ERROR SUMMARY: \([0-9]*\) errors.*/\1/p' "$log" | tail -n 1)
definidas=$(sed -n 's/^==[0-9]*==  *definitely lost: \(.*\)/\1/p' "$log" | tail -n 1)
suprimidas=$(sed -n 's/^==[0-9]*==  *suppressed: \(.*\)/\1/p' "$log" | tail -n 1)
echo "session: $((fim - inicio)) s under valgrind; errors: ${erros:-?}; definitely lost: ${definidas:-none}; suppressed: ${suprimidas:-none}"

[ -n "$erros" ] || falha "valgrind wrote no summary"
[ "$status" -ne "$ERRO_VALGRIND" ] || falha "valgrind found $erros errors"
[ "$status" -eq 0 ] || falha "the program ended with status $status"
[ "$erros" -eq 0 ] || falha "valgrind found $erros errors"
echo "end to end under memcheck: ok"
