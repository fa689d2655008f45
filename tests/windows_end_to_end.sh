#!/bin/sh
# quenzo.exe under Wine on a virtual X display, from a copy of its program folder, played
# as a player plays it, by mouse: the board window with its caption; the board's tiles the
# tiles composed from the Linux build's Vardelo.dll, pixel for pixel, with the background;
# pairs of free matching tiles removed one after another, each tile seen selected and then
# gone with the status bar's counts changing, until no pair is left; the name prompt of the
# ranking answered with a name typed on a Brazilian keyboard, the ranking window closed, and
# the two ranking files it writes beside the program; the final board again, with the clock
# stopped; Esc, and the program's exit status. Last, the Linux program reads those files
# and writes them back byte for byte.
#
#   windows_end_to_end.sh <Windows program folder> <Linux build folder> <screenshot.png>
#
# The Wine prefix is one of the test's own, copied from the suite's model (windows_wine.sh),
# so that its desktop is on this test's display. The first board is
# left in the screenshot; a failure leaves what the screen showed beside it. Exits 77
# (skipped) when Wine, Python or the X tools are not installed.
set -eu

programa=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)
captura=$3
aqui=$(cd "$(dirname "$0")" && pwd)
. "$aqui/x_session.sh"
# The toolkit's platform and scale of the caller's desktop are neither program's here.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
for ferramenta in wine Xvfb xdotool xwininfo xprop setxkbmap import convert /usr/bin/python3; do
    command -v "$ferramenta" >/dev/null 2>&1 || { echo "skipped: $ferramenta not installed"; exit 77; }
done
for arquivo in quenzo Vardelo.dll; do
    [ -f "$linux/$arquivo" ] || { echo "FAIL: no $arquivo in the Linux build $linux: build it first" >&2; exit 1; }
done

# A name with a letter of Windows-1252 beyond ASCII, typed as a Brazilian keyboard types it:
# the acute accent's dead key, then the letter.
NOME_ANTES=Z
NOME_DEPOIS=" Wine"
NOME_BYTES="07 5a e9 20 57 69 6e 65"   # its length, then "Zé Wine" in Windows-1252

pasta=$(mktemp -d)
pid=""
xvfb=""
export WINEPREFIX="$pasta/wine"
limpa() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
    wineserver -k 2>/dev/null || true
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$pasta"
}
trap limpa EXIT
sh "$(dirname "$0")/windows_wine.sh" proprio "$WINEPREFIX"
falha_da_sessao=${captura%.png}-falha.png
falha() {
    echo "FAIL: $*" >&2
    if [ -s "$pasta/saida.log" ]; then
        echo "---- the program's output (last lines) ----" >&2
        tail -n 20 "$pasta/saida.log" >&2
    fi
    if [ -n "$xvfb" ]; then
        timeout 10 import -window root "$falha_da_sessao" 2>/dev/null && echo "the screen: $falha_da_sessao" >&2
    fi
    exit 1
}
aberta() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# Focus waits at most 10 s: a window that never takes it must not hold the test.
foca() { timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || true; }
tecla() {
    foca "$1"
    xdotool key --clearmodifiers "$2"
}
tabuleiro() {
    /usr/bin/python3 -B "$aqui/windows_tabuleiro.py" "$@" "$linux/Vardelo.dll" "$janela" "$pasta/estado.json" "$captura" ||
        falha "the board, above"
}
# The bytes of a file, in hexadecimal, from an offset.
bytes() { od -An -tx1 -j "$2" -N "$3" "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# A little-endian 32-bit number of a file.
numero() { od -An -tu4 -j "$2" -N 4 --endian=little "$1" | tr -d ' '; }

copia="$pasta/Quenzo"
mkdir "$copia"
cp "$programa/quenzo.exe" "$programa/Vardelo.dll" "$programa/quenzo.HLP" "$copia/"

inicia_xvfb 800x600
# The keyboard is read when Wine starts.
setxkbmap -layout br || falha "no Brazilian keyboard layout on the display"

# A crash ends the program at once, saying where, instead of waiting on Wine's debugger.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=};winedbg.exe=d"
# Started from another folder: everything is found beside the program.
inicio=$(date +%s)
cd /
WINEDEBUG=-all wine "$copia/quenzo.exe" >"$pasta/saida.log" 2>&1 &
pid=$!
janela=$(espera_janela 60 '^Quenzo') || falha "no window of quenzo.exe appeared"
# The caption as a window manager reads it, from both properties.
for propriedade in _NET_WM_NAME WM_NAME; do
    legenda=$(LC_ALL=C.UTF-8 xprop -id "$janela" "$propriedade" | sed 's/^[^"]*"//; s/"$//')
    [ "$legenda" = "Quenzo  1.01  " ] || falha "the window's $propriedade is \"$legenda\", expected \"Quenzo  1.01  \""
done
echo "the window shows, captioned \"$legenda\", $(($(date +%s) - inicio)) s after the start"
# The first start makes both ranking files, empty, beside the program.
for arquivo in Wrank.txt Lrank.txt; do
    [ -f "$copia/$arquivo" ] && [ ! -s "$copia/$arquivo" ] || falha "no empty $arquivo beside the program after the first start"
done

inicio_do_jogo=$(date +%s)
tabuleiro joga
restantes=$(/usr/bin/python3 -c 'import json, sys; print(144 - len(json.load(open(sys.argv[1]))["removidas"]))' "$pasta/estado.json")
duracao=$(($(date +%s) - inicio_do_jogo + 1))

# The name prompt has the keyboard; the ranking window follows it.
prompt=$(espera_janela 20 '^Novo recorde!!$') || falha "the name prompt went away"
foca "$prompt"
xdotool type --delay 60 "$NOME_ANTES"
xdotool key --delay 100 dead_acute e
xdotool type --delay 60 "$NOME_DEPOIS"
xdotool key --clearmodifiers Return
ranking=$(espera_janela 20 '^Ranking$') || falha "no ranking window after the name prompt"
tecla "$ranking" Return
espera_enquanto "the ranking window did not close on Enter" aberta '^Ranking$'

# The result's file holds the one entry, the other file none.
if [ "$restantes" -eq 0 ]; then
    resultado="$copia/Wrank.txt" registro=28 outro="$copia/Lrank.txt"
else
    resultado="$copia/Lrank.txt" registro=32 outro="$copia/Wrank.txt"
fi
[ "$(wc -c <"$resultado")" -eq "$registro" ] ||
    falha "$(basename "$resultado") is $(wc -c <"$resultado") bytes after the ranking window, expected one entry of $registro"
[ ! -s "$outro" ] || falha "$(basename "$outro") is $(wc -c <"$outro") bytes, expected none"
[ "$(bytes "$resultado" 0 8)" = "$NOME_BYTES" ] ||
    falha "the entry's name is the bytes $(bytes "$resultado" 0 21), expected $NOME_BYTES"
tempo=$(numero "$resultado" 24)
[ "$tempo" -ge 1 ] && [ "$tempo" -le "$duracao" ] || falha "the entry's time is $tempo s, for a game of $duracao s"
if [ "$restantes" -ne 0 ]; then
    [ "$(numero "$resultado" 28)" -eq "$restantes" ] ||
        falha "the entry has $(numero "$resultado" 28) tiles left, the board $restantes"
fi
echo "ranked: $(basename "$resultado") holds \"Zé Wine\", $tempo s$([ "$restantes" -eq 0 ] || echo ", $restantes tiles left")"
cp "$copia/Wrank.txt" "$pasta/Wrank.windows"
cp "$copia/Lrank.txt" "$pasta/Lrank.windows"

tabuleiro confere

# Esc ends the program at once, with status 0.
tecla "$janela" Escape
espera_enquanto "quenzo.exe did not end on Esc" vivo
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || falha "quenzo.exe ended with status $status"

# The Linux program reads the files Windows wrote: closing its ranking window writes back
# what it loaded, which must be the same bytes.
mkdir "$pasta/linux"
cp "$linux/quenzo" "$linux/Vardelo.dll" "$copia/Wrank.txt" "$copia/Lrank.txt" "$pasta/linux/"
"$pasta/linux/quenzo" >"$pasta/saida.log" 2>&1 &
pid=$!
linux_janela=$(espera_janela 20 '^Quenzo') || falha "no window of the Linux program"
[ "$(xwininfo -id "$linux_janela" | awk '/Width:/ {print $2}')" -eq 617 ] ||
    falha "the Linux program showed a message, not the board, over the files Windows wrote"
tecla "$linux_janela" F6
ranking=$(espera_janela 20 '^Ranking$') || falha "no ranking window of the Linux program after F6"
tecla "$ranking" Return
espera_enquanto "the Linux program's ranking window did not close on Enter" aberta '^Ranking$'
for arquivo in Wrank Lrank; do
    cmp -s "$pasta/$arquivo.windows" "$pasta/linux/$arquivo.txt" ||
        falha "the Linux program wrote $arquivo.txt back as $(bytes "$pasta/linux/$arquivo.txt" 0 32), Windows wrote $(bytes "$pasta/$arquivo.windows" 0 32)"
done
tecla "$linux_janela" Escape
espera_enquanto "the Linux program did not end on Esc" vivo
wait "$pid" || true
pid=""
echo "the Linux program read the rankings Windows wrote and wrote them back byte for byte"
echo "windows end to end: ok ($captura)"
