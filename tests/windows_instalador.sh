#!/bin/sh
# The Windows installer under Wine, used as a player uses it: a silent installation into
# Program Files; the files, the Start menu shortcut and the entry in the system's list of
# programs it leaves; the game started from the shortcut's target, its window seen and
# closed; then rankings beside the program and in the player's %APPDATA%\Quenzo, and a
# silent removal through the list's own command, which must take the program away and
# leave the rankings as they were. The installer is made first when it is not up to date,
# and its size is printed.
#
#   windows_instalador.sh <Windows build folder> <installer> <version>
#
# The Wine prefix is one of the test's own, copied from the suite's model (windows_wine.sh),
# so that its desktop is on this test's display. Exits 77 (skipped) when Wine or the X
# tools are not installed.
set -eu

construcao=$(cd "$1" && pwd)
instalador=$2
versao=$3
. "$(dirname "$0")/x_session.sh"
for ferramenta in wine wineserver Xvfb xdotool python3; do
    command -v "$ferramenta" >/dev/null 2>&1 || { echo "skipped: $ferramenta not installed"; exit 77; }
done
export WINEDEBUG=-all
# No add-ons offered, and no menu entries of the Linux desktop made for the shortcut.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

pasta=$(mktemp -d)
pid=""
xvfb=""
export WINEPREFIX="$pasta/wine"
limpa() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$pasta"
}
trap limpa EXIT
sh "$(dirname "$0")/windows_wine.sh" proprio "$WINEPREFIX"

cmake --build "$construcao" --target quenzo_instalador >"$pasta/construcao.log" 2>&1 ||
    { cat "$pasta/construcao.log" >&2; falha "the installer could not be made"; }
tamanho=$(stat -c %s "$instalador")
echo "installer: $(basename "$instalador"), $tamanho bytes ($((tamanho / 1024)) KiB)"
[ "$tamanho" -le $((15 * 1024 * 1024)) ] || falha "the installer is larger than 15 MiB"

inicia_xvfb 800x600

chave='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quenzo'
# One value of the uninstall entry in the 64-bit view, as reg prints it after its type.
valor() {
    wine reg query "$chave" /v "$1" /reg:64 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
confere_valor() {
    achado=$(valor "$1")
    [ "$achado" = "$2" ] || falha "the uninstall entry's $1 is \"$achado\", expected \"$2\""
}
# A Windows path as the file system of this machine holds it.
unix() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }

wine "$instalador" /S
destino='C:\Program Files\Quenzo'
instalado=$(unix "$destino")
for arquivo in quenzo.exe Vardelo.dll quenzo.HLP desinstalar.exe; do
    [ -f "$instalado/$arquivo" ] || falha "$arquivo was not installed into $destino"
done
cmp -s "$construcao/Vardelo.dll" "$instalado/Vardelo.dll" || falha "the installed Vardelo.dll is not the built one"
cmp -s "$construcao/quenzo.HLP" "$instalado/quenzo.HLP" || falha "the installed quenzo.HLP is not the built one"
cmp -s "$construcao/packaging/windows/Quenzo/quenzo.exe" "$instalado/quenzo.exe" ||
    falha "the installed quenzo.exe is not the program folder's"

# The entry of the list of programs, in the 64-bit view only.
confere_valor DisplayName Quenzo
confere_valor DisplayVersion "$versao"
confere_valor DisplayIcon "$destino\\quenzo.exe,0"
confere_valor Publisher "Equipe Quenzo"
confere_valor UninstallString "\"$destino\\desinstalar.exe\""
confere_valor QuietUninstallString "\"$destino\\desinstalar.exe\" /S"
confere_valor InstallLocation "$destino"
confere_valor NoModify 0x1
confere_valor NoRepair 0x1
bytes=$(cat "$instalado"/* | wc -c)
estimado=$(($(valor EstimatedSize)))
[ "$estimado" -ge $((bytes / 1024 - 4)) ] && [ "$estimado" -le $((bytes / 1024 + 4)) ] ||
    falha "EstimatedSize is $estimado KiB for $bytes bytes installed"
! wine reg query "$chave" /reg:32 >/dev/null 2>&1 || falha "the uninstall entry is in the 32-bit view"

# The shortcut, for every user, names the installed program and its icon.
atalho_windows='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Quenzo.lnk'
atalho=$(unix "$atalho_windows")
[ -f "$atalho" ] || falha "no shortcut in the Start menu"
python3 - "$atalho" >"$pasta/atalho" <<'EOF'
# The target and the icon of a shell link (MS-SHLLINK): LinkInfo's local path, and the
# icon location among the strings after it.
import struct, sys
data = open(sys.argv[1], "rb").read()
flags = struct.unpack_from("<I", data, 20)[0]
icon_index = struct.unpack_from("<i", data, 56)[0]
at = 76
if flags & 0x1:
    at += 2 + struct.unpack_from("<H", data, at)[0]
target = ""
if flags & 0x2:
    size, _, _, _, base = struct.unpack_from("<IIIII", data, at)
    target = data[at + base : data.index(b"\0", at + base)].decode("latin-1")
    at += size
strings = {}
for bit, name in ((0x4, "name"), (0x8, "relative"), (0x10, "folder"), (0x20, "arguments"), (0x40, "icon")):
    if flags & bit:
        count = struct.unpack_from("<H", data, at)[0]
        width = 2 if flags & 0x80 else 1
        text = data[at + 2 : at + 2 + count * width]
        strings[name] = text.decode("utf-16-le" if width == 2 else "latin-1")
        at += 2 + count * width
print(target)
print("%s,%d" % (strings.get("icon", ""), icon_index))
EOF
alvo=$(sed -n 1p "$pasta/atalho")
[ "$alvo" = "$destino\\quenzo.exe" ] || falha "the shortcut leads to \"$alvo\""
icone=$(sed -n 2p "$pasta/atalho")
[ "$icone" = "$destino\\quenzo.exe,0" ] || falha "the shortcut's icon is \"$icone\""

# The game from the shortcut's target, as the Start menu starts it: its window comes up,
# and Esc ends it.
(cd "$instalado" && exec wine "$alvo") >"$pasta/jogo.log" 2>&1 &
pid=$!
janela=$(espera_janela 60 '^Quenzo') || { cat "$pasta/jogo.log" >&2; falha "the installed game showed no window"; }
echo "the installed game's window: $(xwininfo -id "$janela" 2>/dev/null | sed -n 's/.*-geometry //p')"
xdotool windowfocus --sync "$janela" key Escape
espera_enquanto "the game did not end on Esc" vivo
wait "$pid" || true
pid=""

# The player's rankings: beside the program (a player who may write there) and in the
# player's own folder.
printf 'vencedores do jogador' >"$instalado/Wrank.txt"
printf 'perdedores do jogador' >"$instalado/Lrank.txt"
dados=$(unix "$(wine cmd /c echo %APPDATA% | tr -d '\r')")/Quenzo
mkdir -p "$dados"
printf 'vencedores do jogador' >"$dados/Wrank.txt"
printf 'perdedores do jogador' >"$dados/Lrank.txt"

# Removed by the command the list of programs gives for a removal without questions. The
# uninstaller runs from a copy of itself, so that it can remove its own file, and ends
# before the copy does: the removal is awaited by its effects.
remocao=$(valor QuietUninstallString)
desinstalador=$(printf '%s' "$remocao" | sed -n 's/^"\(.*\)" \/S$/\1/p')
wine "$desinstalador" /S
removido() { ! wine reg query "$chave" /reg:64 >/dev/null 2>&1 && [ ! -e "$instalado/desinstalar.exe" ]; }
esperas=0
until removido; do
    esperas=$((esperas + 1))
    [ "$esperas" -lt 120 ] || falha "the uninstaller did not finish"
    sleep 0.5
done
for arquivo in quenzo.exe Vardelo.dll quenzo.HLP desinstalar.exe; do
    [ ! -e "$instalado/$arquivo" ] || falha "$arquivo was left behind"
done
[ ! -e "$atalho" ] || falha "the shortcut was left in the Start menu"
for rankings in "$instalado" "$dados"; do
    [ "$(cat "$rankings/Wrank.txt")" = 'vencedores do jogador' ] || falha "Wrank.txt in $rankings was not kept"
    [ "$(cat "$rankings/Lrank.txt")" = 'perdedores do jogador' ] || falha "Lrank.txt in $rankings was not kept"
done
[ "$(ls "$instalado" | sort | tr '\n' ' ')" = 'Lrank.txt Wrank.txt ' ] ||
    falha "the program's folder holds more than the rankings: $(ls "$instalado")"
echo "installed, started, removed; the rankings kept"
