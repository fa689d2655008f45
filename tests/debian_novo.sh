#!/bin/sh
# The README's two commands on a new Debian 12, typed as a stranger types them: in a root
# made by `debootstrap --variant=minbase bookworm` (the base system alone: no make, no
# compiler, no git), `./faz run` and then `./faz test`, once as root and once, in a second
# copy of that root with sudo added, as a user with sudo. Each step's time, result and
# download (apt's own figures) go to <folder>/relatorio.txt, each step's output beside it.
#
# Not part of `make test`: it needs root, the network (Debian's archive) and a few GB of
# disk, and takes half an hour or more.
#
#   tests/debian_novo.sh [folder]    (a new one under /var/tmp when not given)
#
# `./faz run` starts the game on a private Xvfb of this machine, reached from the chroot
# through its abstract socket; the step passes once the board's window is shown, and the
# game is then ended. JOBS (default 6) bounds the build's and the tests' parallel jobs.
set -eu
[ "$(id -u)" -eq 0 ] || { echo "run as root: it makes and enters chroots" >&2; exit 2; }
for ferramenta in Xvfb xdotool; do
    command -v "$ferramenta" >/dev/null 2>&1 || { echo "$ferramenta is needed here" >&2; exit 2; }
done
command -v debootstrap >/dev/null 2>&1 || apt-get install -y --no-install-recommends debootstrap

fonte=$(cd "$(dirname "$0")/.." && pwd)
espelho=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
jobs=${JOBS:-6}
pasta=${1:-$(mktemp -d /var/tmp/quenzo-debian.XXXXXX)}
mkdir -p "$pasta"
relatorio=$pasta/relatorio.txt
: >"$relatorio"

montadas=""
xvfb=""
limpa() {
    for m in $montadas; do umount -R "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; done
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
}
trap limpa EXIT

anota() { echo "$*" | tee -a "$relatorio"; }

# Runs a step with its output in <folder>/<name>.log and notes its time and result.
etapa() {
    nome=$1
    shift
    inicio=$(date +%s)
    estado=0
    "$@" >"$pasta/$nome.log" 2>&1 || estado=$?
    segundos=$(($(date +%s) - inicio))
    if [ "$estado" -eq 0 ]; then resultado=ok; else resultado="FAILED (exit $estado)"; fi
    anota "$(printf '%-22s %4d min %02d s  %s' "$nome" $((segundos / 60)) $((segundos % 60)) "$resultado")"
    grep -h -E '^ *([0-9]+ upgraded, [0-9]+ newly installed|Need to get)' "$pasta/$nome.log" |
        sed 's/^ */                       apt: /' | awk '!visto[$0]++' | tee -a "$relatorio" || true
    return "$estado"
}

# Into a root with nothing of this machine's environment, as a new login has it.
entra() {
    env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM="${TERM:-dumb}" \
        chroot "$@"
}

# What apt has downloaded into a root so far.
baixado() { du -sm "$1/var/cache/apt/archives" | cut -f1; }

monta() {
    raiz=$1
    cp /etc/resolv.conf "$raiz/etc/resolv.conf"
    mount -t proc proc "$raiz/proc"
    mount -t sysfs sys "$raiz/sys"
    mount --rbind /dev "$raiz/dev"
    montadas="$montadas $raiz/proc $raiz/sys $raiz/dev"
}

# The tree as a release archive holds it (no build trees, no repository), taken once at
# the start so that both runs build the same.
mkdir "$pasta/fonte"
tar -C "$fonte" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$pasta/fonte" -xf -
copia_fonte() {
    mkdir -p "$1"
    cp -a "$pasta/fonte/." "$1/"
}

# `./faz run` (as the given user, or root) in the background; the step ends when the
# board's window is shown on the private display, or fails after the time allowed.
jogo_comeca() {
    raiz=$1
    comando=$2
    entra "$raiz" sh -c "$comando" &
    lancador=$!
    limite=$(($(date +%s) + 3600))
    while [ "$(date +%s)" -lt "$limite" ]; do
        if xdotool search --onlyvisible --name '^Quenzo' >/dev/null 2>&1; then
            echo "the board is shown"
            # The game is ours: the quenzo process whose root is this chroot.
            for p in $(pgrep -x quenzo); do
                [ "$(readlink "/proc/$p/root")" = "$raiz" ] && kill "$p"
            done
            wait "$lancador" 2>/dev/null || true
            return 0
        fi
        kill -0 "$lancador" 2>/dev/null || { wait "$lancador" || return $?; return 1; }
        sleep 2
    done
    kill "$lancador" 2>/dev/null || true
    return 1
}

anota "Quenzo's two commands on a new Debian 12 (debootstrap --variant=minbase bookworm)"
anota "source: $fonte; roots and logs: $pasta; JOBS=$jobs"

etapa debootstrap debootstrap --variant=minbase bookworm "$pasta/base" "$espelho"
anota "                       base system: $(du -sm "$pasta/base" | cut -f1) MB on disk"

# No reset when the last client leaves: it would drop the game while it connects.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$pasta/display" >"$pasta/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$pasta/display" ] && break; sleep 0.1; done
DISPLAY=:$(tr -dc '0-9' <"$pasta/display")
export DISPLAY

falhas=0
for modo in root usuario; do
    raiz=$pasta/$modo
    cp -a "$pasta/base" "$raiz"
    monta "$raiz"
    anota ""
    if [ "$modo" = root ]; then
        anota "as root:"
        copia_fonte "$raiz/root/quenzo"
        antes=$(baixado "$raiz")
        etapa root-faz-run jogo_comeca "$raiz" \
            "cd /root/quenzo && DISPLAY=$DISPLAY JOBS=$jobs ./faz run" || falhas=$((falhas + 1))
        anota "                       downloaded: $(($(baixado "$raiz") - antes)) MB"
        antes=$(baixado "$raiz")
        etapa root-faz-test entra "$raiz" sh -c "cd /root/quenzo && JOBS=$jobs ./faz test" ||
            falhas=$((falhas + 1))
        anota "                       downloaded: $(($(baixado "$raiz") - antes)) MB"
    else
        anota "as a user with sudo:"
        etapa sudo entra "$raiz" sh -c 'apt-get update && apt-get install -y --no-install-recommends sudo &&
            useradd -m -s /bin/bash jogador &&
            echo "jogador ALL=(ALL) NOPASSWD: ALL" >/etc/sudoers.d/jogador && chmod 440 /etc/sudoers.d/jogador' ||
            falhas=$((falhas + 1))
        copia_fonte "$raiz/home/jogador/quenzo"
        entra "$raiz" chown -R jogador:jogador /home/jogador/quenzo
        antes=$(baixado "$raiz")
        etapa user-faz-run jogo_comeca "$raiz" \
            "su - jogador -c 'cd quenzo && DISPLAY=$DISPLAY JOBS=$jobs ./faz run'" || falhas=$((falhas + 1))
        anota "                       downloaded: $(($(baixado "$raiz") - antes)) MB"
        antes=$(baixado "$raiz")
        etapa user-faz-test entra "$raiz" su - jogador -c "cd quenzo && JOBS=$jobs ./faz test" ||
            falhas=$((falhas + 1))
        anota "                       downloaded: $(($(baixado "$raiz") - antes)) MB"
    fi
    for m in "$raiz/dev" "$raiz/sys" "$raiz/proc"; do umount -R "$m" 2>/dev/null || umount -l "$m"; done
    montadas=""
done

anota ""
anota "failed steps: $falhas"
[ "$falhas" -eq 0 ]
