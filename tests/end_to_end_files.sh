#!/bin/sh
# The real program with its files in the ways an unlucky player or an attacker leaves
# them: a folder whose name is not valid text, a folder deeper than a path the kernel
# spells out, a ranking file that is a link out of the folder, and one that is a FIFO.
# Each start shows the board (after the recovery message where a file cannot be read),
# keeps its files in its own folder, follows no link and never waits on the FIFO.
#
#   end_to_end_files.sh <program directory>
#
# Exits 77 (skipped) when the X tools are not installed.
set -eu

programa=$(cd "$1" && pwd)
. "$(dirname "$0")/x_session.sh"
for ferramenta in Xvfb xdotool xwininfo; do
    command -v "$ferramenta" >/dev/null 2>&1 || { echo "skipped: $ferramenta not installed"; exit 77; }
done

LARGURA_TABULEIRO=617
raiz=$(mktemp -d)
pid=""
xvfb=""
limpa() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    cd /
    rm -rf "$raiz"
}
trap limpa EXIT

pasta=$raiz
inicia_xvfb 800x600

# The id of a visible window of the program that is (or, with "outra", is not) the board.
janela() {
    for id in $(xdotool search --onlyvisible --name '^Quenzo' 2>/dev/null); do
        largura=$(xwininfo -id "$id" 2>/dev/null | awk '/Width:/ {print $2}')
        if { [ "$1" = board ] && [ "$largura" = "$LARGURA_TABULEIRO" ]; } ||
            { [ "$1" = outra ] && [ -n "$largura" ] && [ "$largura" != "$LARGURA_TABULEIRO" ]; }; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# Waits up to 20 s for a window of that kind; prints its id.
espera_janela_do_tipo() {
    tentativas=0
    until janela "$1"; do
        tentativas=$((tentativas + 1))
        [ "$tentativas" -lt 80 ] || falha "$2"
        vivo || falha "$2 (the program ended)"
        sleep 0.25
    done
}

tecla() {
    xdotool windowfocus --sync "$1" 2>/dev/null || true
    xdotool key --clearmodifiers "$2"
}

# Starts the program as given, answers the recovery message when one is expected, and
# ends it with Esc from the board.
joga() {
    mensagem=$1
    shift
    "$@" &
    pid=$!
    if [ "$mensagem" = com_mensagem ]; then
        aviso=$(espera_janela_do_tipo outra "no recovery message")
        tecla "$aviso" Return
    fi
    tabuleiro=$(espera_janela_do_tipo board "no board appeared")
    [ "$mensagem" = com_mensagem ] || ! janela outra >/dev/null || falha "an unexpected message"
    tecla "$tabuleiro" Escape
    espera_enquanto "the program did not end on Esc" vivo
    status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || falha "the program ended with status $status"
}

copia_programa() {
    mkdir -p "$1"
    cp "$programa/quenzo" "$programa/Vardelo.dll" "$1/"
}

sem_arquivo_na_raiz() {
    [ ! -e /Wrank.txt ] && [ ! -e /Lrank.txt ] || falha "$1: a ranking file appeared in /"
}

# A folder name that is not valid UTF-8, with markup in it.
estranha="$raiz/pasta-$(printf '\377\376')<b>x</b>"
copia_programa "$estranha"
cd /
joga sem_mensagem "$estranha/quenzo"
[ -f "$estranha/Wrank.txt" ] && [ -f "$estranha/Lrank.txt" ] || falha "no ranking files in the non-UTF-8 folder"
sem_arquivo_na_raiz "non-UTF-8 folder"

# A folder deeper than 4096 bytes, started from inside it; the shell cannot enter it, so a
# small Python step walks down one level at a time.
profunda() {
    /usr/bin/python3 -c '
import os, shutil, sys
raiz, programa, acao = sys.argv[1:4]
os.chdir(raiz)
for _ in range(45):
    os.makedirs("p" * 100, exist_ok=True)
    os.chdir("p" * 100)
if acao == "copia":
    for nome in ("quenzo", "Vardelo.dll"):
        shutil.copy2(os.path.join(programa, nome), nome)
elif acao == "inicia":
    os.execv("./quenzo", ["./quenzo"])
else:
    sys.exit(0 if os.path.isfile("Wrank.txt") and os.path.isfile("Lrank.txt") else 1)
' "$raiz" "$programa" "$1"
}
profunda copia
joga sem_mensagem profunda inicia
profunda confere || falha "no ranking files in the deep folder"
sem_arquivo_na_raiz "deep folder"

# The winners file as a link to a file outside: the recovery replaces the link, the
# file it pointed to keeps its bytes, and nothing appears beside it.
pasta="$raiz/link"
fora="$raiz/fora"
copia_programa "$pasta"
mkdir "$fora"
printf 'not a ranking' >"$fora/victim"
ln -s "$fora/victim" "$pasta/Wrank.txt"
ln -s "$fora/nothing" "$pasta/Lrank.txt"
joga com_mensagem "$pasta/quenzo"
[ "$(cat "$fora/victim")" = "not a ranking" ] || falha "the link's target was written"
[ "$(ls -A "$fora")" = victim ] || falha "a file appeared outside the folder: $(ls -A "$fora")"
for arquivo in Wrank.txt Lrank.txt; do
    [ -f "$pasta/$arquivo" ] && [ ! -L "$pasta/$arquivo" ] || falha "$arquivo is not a file of its own after the recovery"
done

# The losers file as a FIFO: the start never waits on it.
pasta="$raiz/fifo"
copia_programa "$pasta"
mkfifo "$pasta/Lrank.txt"
joga com_mensagem "$pasta/quenzo"
[ -f "$pasta/Lrank.txt" ] && [ ! -p "$pasta/Lrank.txt" ] || falha "the FIFO is still there after the recovery"
sem_arquivo_na_raiz "FIFO"
echo "end to end, files: ok"
