#!/bin/sh
# Starts the real program on a virtual X display, from a copy of its directory so that
# the build's ranking files are never touched, and checks what a player would see: the
# tool bar, a tile, the status bar, a double click on a tile acting as one click, the
# pause cover after F4 beeping once for a double click, a clean exit on Esc, and the
# ranking window and the files its closing writes, and the message and the end of a start
# without the resource module.
#
#   end_to_end.sh <program directory> [screenshot.png] [bell watcher]
#
# Exits 77 (skipped) when the X tools are not installed.
set -eu

programa=$(cd "$1" && pwd)
captura=${2:-$programa/screenshot.png}
vigia_sino=${3:-}

. "$(dirname "$0")/x_session.sh"
for ferramenta in Xvfb xdotool xwininfo import convert; do
    command -v "$ferramenta" >/dev/null 2>&1 || { echo "skipped: $ferramenta not installed"; exit 77; }
done

# Client-area geometry of the board window.
CLIENTE_L=617
CLIENTE_A=490

pasta=$(mktemp -d)
pid=""
vigia=""
xvfb=""
limpa() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
    fi
    if [ -n "$vigia" ]; then
        kill "$vigia" 2>/dev/null || true
    fi
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
    fi
    rm -rf "$pasta"
}
trap limpa EXIT
inicia_xvfb 800x600
ranking_aberto() { xdotool search --onlyvisible --name '^Ranking' >/dev/null 2>&1; }

cp "$programa/quenzo" "$programa/Vardelo.dll" "$pasta/"
[ -f "$programa/quenzo.HLP" ] && cp "$programa/quenzo.HLP" "$pasta/"
# Rankings made elsewhere: three winners, and two losers left with two tiles each.
head -c 84 /dev/zero >"$pasta/Wrank.txt"
for perdedor in 1 2; do head -c 28 /dev/zero; printf '\002\000\000\000'; done >"$pasta/Lrank.txt"

# Started from another directory: everything is found beside the program.
cd /
"$pasta/quenzo" &
pid=$!

janela=$(espera_janela 20 '^Quenzo') || falha "no window appeared"

largura=$(xwininfo -id "$janela" | awk '/Width:/ {print $2}')
altura=$(xwininfo -id "$janela" | awk '/Height:/ {print $2}')
[ "$largura" -eq "$CLIENTE_L" ] || falha "window is $largura wide, expected $CLIENTE_L"
# The menu bar sits above the client area.
topo=$((altura - CLIENTE_A))
[ "$topo" -gt 0 ] || falha "window is $altura high, no room for the menu bar"

quadro="$pasta/quadro.png"
fotografa() {
    import -window "$janela" "png:$quadro"
}

# "r g b" of a pixel of the client area.
cor() {
    convert "$quadro" -format "%[fx:int(255*p{$1,$(($2 + topo))}.r)] %[fx:int(255*p{$1,$(($2 + topo))}.g)] %[fx:int(255*p{$1,$(($2 + topo))}.b)]" info:
}

# Number of distinct colours in a rectangle of the client area.
cores() {
    convert "$quadro" -crop "$3x$4+$1+$(($2 + topo))" +repage -format %k info:
}

# Number of pixels in a rectangle of the client area for which the fx expression holds.
conta() {
    convert "$quadro" -crop "$3x$4+$1+$(($2 + topo))" +repage -fx "$5" -format "%[fx:int(mean*w*h+0.5)]" info:
}

# Wait for the first painting: the status bar's label has been drawn.
tentativas=0
while :; do
    fotografa
    if [ "$(conta 0 469 100 21 'luminance<0.35')" -gt 10 ]; then
        break
    fi
    tentativas=$((tentativas + 1))
    [ "$tentativas" -lt 40 ] || falha "the window was never painted"
    sleep 0.25
done
cp "$quadro" "$captura"

# The tool bar area shows its picture, not the window's teal or an empty grey.
set -- $(cor 600 22)
[ "$1 $2 $3" != "0 128 128" ] || falha "tool bar area shows the window colour"
[ "$(cores 590 4 24 36)" -gt 4 ] || falha "tool bar area has no picture"
# The tool buttons have their captions: dark pixels under the first icon.
[ "$(conta 0 24 62 14 'luminance<0.35')" -gt 10 ] || falha "the first tool button has no caption"

# Slot 143, the top tile, at (288, 209): a face drawn on a base, unlike the background.
[ "$(cores 294 209 40 50)" -gt 8 ] || falha "no tile face at slot 143"
[ "$(cores 4 60 30 40)" -ge 1 ] || falha "no background"
face=$(convert "$quadro" -crop "40x50+294+$((209 + topo))" +repage -resize 1x1! -format '%[pixel:p{0,0}]' info:)
fundo=$(convert "$quadro" -crop "40x50+2+$((60 + topo))" +repage -resize 1x1! -format '%[pixel:p{0,0}]' info:)
[ "$face" != "$fundo" ] || falha "slot 143 looks like the background"

# The status bar: a light bar with dark text in its label panels.
set -- $(cor 2 472)
[ "$1" -gt 150 ] && [ "$2" -gt 150 ] && [ "$3" -gt 150 ] || falha "status bar is not light ($*)"
[ "$(conta 340 469 60 21 'luminance<0.35')" -gt 10 ] || falha "the label Tempo: is not drawn"

# A double click on the top tile is one click: the tile stays selected and its family is
# shown in the last panel (a second click would have taken the selection away again).
familia_escrita() { fotografa; [ "$(conta 534 471 80 17 'luminance<0.35')" -gt 10 ]; }
familia_escrita && falha "the family panel shows text before any click"
sem_familia() { ! familia_escrita; }
xdotool mousemove --window "$janela" $((288 + 26)) $((209 + 25 + topo)) click --repeat 2 --delay 60 1
# The first click shows the family at once; the second press, were it a click, would take
# it away again soon after.
espera_enquanto "a double click on the top tile did not select it" sem_familia
sleep 0.5
familia_escrita || falha "a double click on the top tile did not leave it selected"

# F4 pauses: the cover hides the board, with its blue caption in the middle.
xdotool windowfocus --sync "$janela" 2>/dev/null || true
xdotool key --clearmodifiers F4
tentativas=0
while :; do
    sleep 0.25
    fotografa
    if [ "$(conta 150 200 317 100 'b>0.8 && r<0.3 && g<0.3')" -gt 200 ]; then
        break
    fi
    tentativas=$((tentativas + 1))
    [ "$tentativas" -lt 20 ] || falha "no pause cover after F4"
done
[ "$(cores 294 60 40 50)" -le 2 ] || falha "the cover does not hide the tiles"

# A double click on the cover beeps once, as a single click does.
if [ -n "$vigia_sino" ]; then
    # The bells the X server rings from here on, one line each.
    sinos="$pasta/sinos"
    "$vigia_sino" >"$sinos" &
    vigia=$!
    espera_enquanto "the bell watcher did not start" sh -c "! grep -q ready '$sinos'"
    xdotool mousemove --window "$janela" 300 $((300 + topo)) click --repeat 2 --delay 60 1
    espera_enquanto "a double click on the pause cover rang no bell" sh -c "! grep -q bell '$sinos'"
    sleep 0.5
    kill "$vigia" 2>/dev/null || true
    wait "$vigia" 2>/dev/null || true
    [ "$(grep -c bell "$sinos")" -eq 1 ] || falha "a double click on the pause cover rang $(grep -c bell "$sinos") bells, expected 1"
fi

# F6 opens the ranking window and Enter closes it. Closing writes both files beside the
# program, as the tables hold them: the records loaded at start.
xdotool key --clearmodifiers F6
ranking=$(espera_janela 20 '^Ranking') || falha "no ranking window after F6"
xdotool windowfocus --sync "$ranking" 2>/dev/null || true
xdotool key --clearmodifiers Return
espera_enquanto "the ranking window did not close on Enter" ranking_aberto
[ "$(wc -c <"$pasta/Wrank.txt")" -eq 84 ] || falha "Wrank.txt is $(wc -c <"$pasta/Wrank.txt") bytes after the ranking window, expected 84"
[ "$(wc -c <"$pasta/Lrank.txt")" -eq 64 ] || falha "Lrank.txt is $(wc -c <"$pasta/Lrank.txt") bytes after the ranking window, expected 64"
xdotool windowfocus --sync "$janela" 2>/dev/null || true

# Esc ends the program at once, with status 0.
xdotool key --clearmodifiers Escape
espera_enquanto "the program did not end on Esc" vivo
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || falha "the program ended with status $status"

# The rankings were created beside the program copy, not in the current directory.
[ -f "$pasta/Wrank.txt" ] && [ -f "$pasta/Lrank.txt" ] || falha "no ranking files beside the program"

# Without its resource module the program says so and ends, leaving no board behind.
rm "$pasta/Vardelo.dll"
"$pasta/quenzo" &
pid=$!
mensagem=$(espera_janela 20 '^Quenzo') || falha "no message without the module"
mensagem_l=$(xwininfo -id "$mensagem" | awk '/Width:/ {print $2}')
[ "$mensagem_l" -ne "$CLIENTE_L" ] || falha "the board was shown without its module"
xdotool windowfocus --sync "$mensagem" 2>/dev/null || true
xdotool key --clearmodifiers Return
espera_enquanto "the program did not end after the module message" vivo
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -ne 0 ] || falha "a start without the module ended with status 0"
echo "end to end: ok ($captura)"
