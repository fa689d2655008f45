# Sourced by the benchmark scripts: a private Xvfb (its display number chosen by the
# server itself), a private runtime directory, and a copy of the program in a directory
# of its own, since Quenzo makes its ranking files beside itself. All of it goes at exit.
# Sets DISPLAY, XDG_RUNTIME_DIR, QT_QPA_PLATFORM, bench_dir and bench_cores.
#
# On a machine with enough cores the X server, the probe and the programs measured each
# get cores of their own (the last four: X server, probe, and two for the program and its
# session bus), so that other work moves the figures less. BENCH_CORES="X PROBE PROGRAM"
# picks others, in the lists taskset takes ("3 2 0,1"); BENCH_CORES=none pins nothing.

bench_dir=$(mktemp -d)
mkdir -m 700 "$bench_dir/runtime"
bench_cores_x="" bench_cores_probe="" bench_cores=""
if [ "${BENCH_CORES:-}" != none ]; then
    if [ -n "${BENCH_CORES:-}" ]; then
        read -r bench_cores_x bench_cores_probe bench_cores <<<"$BENCH_CORES"
    elif [ "$(nproc)" -ge 6 ]; then
        n=$(nproc)
        bench_cores_x=$((n - 1)) bench_cores_probe=$((n - 2)) bench_cores="$((n - 4)),$((n - 3))"
    fi
fi
# Runs a command on the given cores (none: anywhere); taskset execs it, so $! of a
# command started in the background is the command's own.
bench_on=()
[ -z "$bench_cores_x" ] || bench_on=(taskset -c "$bench_cores_x")
"${bench_on[@]}" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$bench_dir/display" >/dev/null 2>&1 &
bench_xvfb=$!
trap 'kill $bench_xvfb 2>/dev/null || true; rm -rf "$bench_dir"' EXIT
for _ in $(seq 100); do [ -s "$bench_dir/display" ] && break; sleep 0.05; done
[ -s "$bench_dir/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(tr -d '\n' <"$bench_dir/display")" XDG_RUNTIME_DIR="$bench_dir/runtime" QT_QPA_PLATFORM=xcb
mkdir "$bench_dir/program"
cp "$build/quenzo" "$build/Vardelo.dll" "$build/quenzo.HLP" "$bench_dir/program/"
# The probe's own command: on its cores, and passing the programs' cores on.
bench_probe=()
[ -z "$bench_cores_probe" ] || bench_probe=(taskset -c "$bench_cores_probe")
bench_cores_arg=()
[ -z "$bench_cores" ] || bench_cores_arg=(--cores "$bench_cores")
if [ -n "$bench_cores" ]; then
    echo "cores: X server $bench_cores_x, probe $bench_cores_probe, programs $bench_cores"
else
    echo "cores: not pinned"
fi
