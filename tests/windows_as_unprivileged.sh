#!/bin/sh
# Runs Windows test programs under Wine again as an unprivileged user when the suite runs
# as root, whom Unix permissions stop nothing: the tests of folders that refuse new files
# only mean something for a user they apply to. Wine takes a prefix only from its owner,
# so that user gets a home with a Wine prefix of its own, in a folder of this run's that
# is removed afterwards. Not root: exits 77 (skipped); the ordinary run already applied
# the permissions.
#
#   windows_as_unprivileged.sh <windows_wine.sh> <file>...
#
# Every file is copied into that folder, beside the others (a test finds its helper
# programs beside itself); those named *_test.exe are run, each whole.
set -eu
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: not run as root; the ordinary run already applied the permissions" >&2
    exit 77
fi
if ! command -v setpriv >/dev/null 2>&1; then
    echo "SKIP: setpriv (util-linux) is missing" >&2
    exit 77
fi

wine_sh=$1
shift
pasta=$(mktemp -d /tmp/quenzo-wine-sem-privilegio.XXXXXX)
trap 'rm -rf "$pasta"' EXIT
chmod 755 "$pasta"
cp "$wine_sh" "$pasta/wine.sh"
for arquivo; do
    cp "$arquivo" "$pasta/"
done
chmod -R a+rX "$pasta"
casa=$pasta/casa
mkdir "$casa" "$casa/dados" "$casa/config" "$casa/cache" "$casa/run" "$casa/tmp"
chmod 700 "$casa/run"
chown -R nobody:nogroup "$casa"

como_usuario() {
    HOME=$casa XDG_DATA_HOME=$casa/dados XDG_CONFIG_HOME=$casa/config XDG_CACHE_HOME=$casa/cache \
    XDG_RUNTIME_DIR=$casa/run TMPDIR=$casa/tmp \
        setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
}

cd "$pasta"
trap 'como_usuario sh "$pasta/wine.sh" encerra; rm -rf "$pasta"' EXIT
como_usuario sh "$pasta/wine.sh" prepara
estado=0
for arquivo; do
    case $arquivo in
        *_test.exe) como_usuario sh "$pasta/wine.sh" "$pasta/$(basename "$arquivo")" || estado=1 ;;
    esac
done
exit $estado
