#!/bin/sh
# The private display the end-to-end scripts start keeps a client that is still connecting
# when the last other client leaves. By default an X server resets then and drops every
# connection whose set-up it has not answered yet: a program slow to start (under valgrind)
# while a script polls for its window with xdotool was refused its own display.
#
# A raw client connects, then another comes and goes, then the first sends its set-up
# request: the server must answer it.
set -eu
. "$(dirname "$0")/x_session.sh"

for ferramenta in Xvfb xdpyinfo; do
    command -v "$ferramenta" >/dev/null 2>&1 || { echo "skipped: $ferramenta not installed"; exit 77; }
done

pasta=$(mktemp -d)
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true; rm -rf "$pasta"' EXIT
inicia_xvfb 320x200

resposta=$(/usr/bin/python3 -c '
import os, socket, struct, subprocess, time
numero = os.environ["DISPLAY"].lstrip(":").split(".")[0]
cliente = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
# As the X library does: the abstract socket first, then the file.
try:
    cliente.connect("\0/tmp/.X11-unix/X" + numero)
except OSError:
    cliente.connect("/tmp/.X11-unix/X" + numero)
time.sleep(0.3)  # the server accepts the connection
subprocess.run(["xdpyinfo"], stdout=subprocess.DEVNULL, check=True)
time.sleep(0.3)  # the other client has gone
try:
    # Little-endian, protocol 11.0, no authorisation.
    cliente.sendall(struct.pack("<cxHHHHxx", b"l", 11, 0, 0, 0))
    estado = cliente.recv(1)
except OSError as erro:
    estado = str(erro).encode()
print({b"\x01": "accepted", b"\x00": "refused", b"": "closed"}.get(estado, estado.decode()))
')
[ "$resposta" = accepted ] || falha "a client still connecting when another left was dropped ($resposta)"
echo "ok: a connecting client outlives another client's leaving"
