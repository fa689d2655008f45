#!/bin/sh
# The captions of the real program's windows on a virtual X display, as a window manager
# reads them from both caption properties: each window's own caption and nothing appended.
# The board, the ranking window (F6), the about window (F1), and the message of a start
# without the resource module. It also reads where that message lies: in the middle of
# the screen, since the board it belongs to has no place yet.
#
#   end_to_end_captions.sh <program directory>
#
# Exits 77 (skipped) when the X tools are not installed.
set -eu

programa=$(cd "$1" && pwd)
. "$(dirname "$0")/x_session.sh"
for ferramenta in Xvfb xdotool xwininfo xprop; do
    command -v "$ferramenta" >/dev/null 2>&1 || { echo "skipped: $ferramenta not installed"; exit 77; }
done

pasta=$(mktemp -d)
pid=""
xvfb=""
termina() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
    if [ -n "$xvfb" ] && kill -0 "$xvfb" 2>/dev/null; then kill "$xvfb" 2>/dev/null || true; fi
}
trap 'termina; rm -rf "$pasta"' EXIT

aberta() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# Both caption properties of a window must be exactly the text. A UTF-8 locale lets xprop
# print accented letters as themselves.
confere_legenda() {
    for propriedade in _NET_WM_NAME WM_NAME; do
        legenda=$(LC_ALL=C.UTF-8 xprop -id "$1" "$propriedade" | sed 's/^[^"]*"//; s/"$//')
        [ "$legenda" = "$2" ] || falha "$propriedade is \"$legenda\", expected \"$2\""
    done
}

cp "$programa/quenzo" "$programa/Vardelo.dll" "$pasta/"

inicia_xvfb 800x600

"$pasta/quenzo" &
pid=$!
janela=$(espera_janela 20 '^Quenzo') || falha "no window appeared"
confere_legenda "$janela" "Quenzo  1.01  "

xdotool windowfocus --sync "$janela" 2>/dev/null || true
xdotool key --clearmodifiers F6
ranking=$(espera_janela 20 '^Ranking') || falha "no ranking window after F6"
confere_legenda "$ranking" "Ranking"
xdotool windowfocus --sync "$ranking" 2>/dev/null || true
xdotool key --clearmodifiers Return
espera_enquanto "the ranking window did not close on Enter" aberta '^Ranking'

xdotool windowfocus --sync "$janela" 2>/dev/null || true
xdotool key --clearmodifiers F1
sobre=$(espera_janela 20 '^Sobre') || falha "no about window after F1"
confere_legenda "$sobre" "Sobre"
xdotool windowfocus --sync "$sobre" 2>/dev/null || true
xdotool key --clearmodifiers Return
espera_enquanto "the about window did not close on Enter" aberta '^Sobre'

xdotool windowfocus --sync "$janela" 2>/dev/null || true
xdotool key --clearmodifiers Escape
espera_enquanto "the program did not end on Esc" vivo
wait "$pid" || true

# Without the module, start-up's message comes before the board is placed.
rm "$pasta/Vardelo.dll"
"$pasta/quenzo" &
pid=$!
mensagem=$(espera_janela 20 '^Quenzo') || falha "no message without the module"
confere_legenda "$mensagem" "Quenzo  1.01  "
centro=$(xwininfo -id "$mensagem" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
                                        /Width:/ {w=$2} /Height:/ {h=$2} END {print x + w / 2, y + h / 2}')
set -- $centro
# In the screen's middle, (400, 300): the toolkit places the box leaving room for the frame
# a desktop would draw around it (up to 10 by 40 pixels), which a bare display does not, so
# the box may lie that much up and to the left. Centred over the unplaced board instead, it
# would lie about 100 pixels to the left and up.
[ "${1%.*}" -ge 388 ] && [ "${1%.*}" -le 412 ] && [ "${2%.*}" -ge 255 ] && [ "${2%.*}" -le 312 ] ||
    falha "the message's middle is at ($1, $2), not the screen's (400, 300)"
xdotool windowfocus --sync "$mensagem" 2>/dev/null || true
xdotool key --clearmodifiers Return
espera_enquanto "the program did not end after the module message" vivo
echo "captions: ok"
