#!/bin/sh
# Runs a test binary again as an unprivileged user when the suite runs as root, where file
# and directory permissions stop nothing: the tests of read-only files only mean something
# for a user they apply to. Not root: exits 77 (skipped), the ordinary run covered them.
#
#   as_unprivileged.sh <test binary> [gtest arguments...]
#
# The binary, and the files named by QUENZO_VARDELO_DLL and QUENZO_HELP_FILE, are copied
# where that user can read them: the build tree may lie below a home it cannot enter.
set -eu
[ "$(id -u)" -eq 0 ] || exit 77
command -v setpriv >/dev/null 2>&1 || exit 77

binario=$1
shift
pasta=$(mktemp -d)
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

cd "$pasta"
HOME=$pasta TMPDIR=/tmp setpriv --reuid=nobody --regid=nogroup --clear-groups \
    "$pasta/$(basename "$binario")" "$@"
