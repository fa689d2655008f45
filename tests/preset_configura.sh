#!/bin/sh
# The configure preset on a used tree: a copy of the Makefile beside a build/ configured with
# the default preset and its tests, with cmake and the package script stood in for by
# scripts that only note how they were called. `make build PRESET=ci` must configure the
# tree again with the ci preset (warnings as errors); the same preset again must not, and
# the default one then configures it back.
#
#   preset_configura.sh <Makefile>
set -eu

pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
falha() {
    echo "FAIL: $*" >&2
    exit 1
}

cp "$1" "$pasta/Makefile"
mkdir "$pasta/build" "$pasta/scripts" "$pasta/bin"
printf '#!/bin/sh\n' >"$pasta/scripts/install-deps"
printf '#!/bin/sh\necho "$*" >>"%s/cmake.log"\n' "$pasta" >"$pasta/bin/cmake"
chmod +x "$pasta/scripts/install-deps" "$pasta/bin/cmake"
echo 'BUILD_TESTING:BOOL=ON' >"$pasta/build/CMakeCache.txt"
echo default >"$pasta/build/preset.txt"

# The suite may itself run under make (make test PRESET=ci), whose variables reach a make
# started below it: the copy runs with none of them.
configura() {
    : >"$pasta/cmake.log"
    PATH="$pasta/bin:$PATH" env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u PRESET make -s -C "$pasta" "$@" >/dev/null
    grep -e '--preset' "$pasta/cmake.log" || true
}
[ "$(configura build PRESET=ci)" = "--preset ci -DBUILD_TESTING=ON" ] || falha "PRESET=ci left the used tree as it was"
[ -z "$(configura build PRESET=ci)" ] || falha "the same preset configured the tree again"
[ "$(configura program)" = "--preset default" ] || falha "the default preset did not come back"
[ -z "$(configura build)" ] || falha "the default preset configured the tree again"
echo "a used tree is configured again with another preset"
