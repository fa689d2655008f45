#!/bin/sh
# Runs a test binary again as an unprivileged user when the suite runs as root, where file
# and directory permissions stop nothing: the tests of read-only files only mean something
# for a user they apply to. The whole binary runs, so a test added to it is run both ways
# without being named here. Not root: exits 77 (skipped), the ordinary run covered them.
#
#   as_unprivileged.sh <test binary> [gtest arguments...]
#
# The binary, and the files named by QUENZO_VARDELO_DLL and QUENZO_HELP_FILE, are copied
# where that user can read them: the build tree, and the suite's own temporary folders in
# it, may lie below a home it cannot enter. That user gets a home, data, configuration,
# cache, runtime and temporary folder of its own there too.
set -eu
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: not run as root; the ordinary run already applied the permissions" >&2
    exit 77
fi
if ! command -v setpriv >/dev/null 2>&1; then
    echo "SKIP: setpriv (util-linux) is missing" >&2
    exit 77
fi

binario=$1
shift
pasta=$(mktemp -d /tmp/quenzo-sem-privilegio.XXXXXX)
trap 'rm -rf "$pasta"' EXIT
chmod 755 "$pasta"
cp "$binario" "$pasta/"
if [ -n "${QUENZO_VARDELO_DLL:-}" ]; then
    cp "$QUENZO_VARDELO_DLL" "$pasta/"
    QUENZO_VARDELO_DLL=$pasta/$(basename "$QUENZO_VARDELO_DLL")
    export QUENZO_VARDELO_DLL
fi
if [ -n "${QUENZO_HELP_FILE:-}" ]; then
    cp "$QUENZO_HELP_FILE" "$pasta/"
    QUENZO_HELP_FILE=$pasta/$(basename "$QUENZO_HELP_FILE")
    export QUENZO_HELP_FILE
fi
chmod -R a+rX "$pasta"
casa=$pasta/casa
mkdir "$casa" "$casa/dados" "$casa/config" "$casa/cache" "$casa/run" "$casa/tmp"
chmod 700 "$casa/run"
chown -R nobody:nogroup "$casa"

cd "$pasta"
HOME=$casa XDG_DATA_HOME=$casa/dados XDG_CONFIG_HOME=$casa/config XDG_CACHE_HOME=$casa/cache \
XDG_RUNTIME_DIR=$casa/run TMPDIR=$casa/tmp \
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$pasta/$(basename "$binario")" "$@"
