# Sourced by the benchmark scripts: a private runtime directory and a copy of the program in
# a directory of its own, since Quenzo makes its ranking files beside itself. The probes
# start an X server (Xvfb) of their own for every program they start. All of it goes at exit.
# Sets XDG_RUNTIME_DIR, QT_QPA_PLATFORM, bench_dir, bench_probe and bench_cores_arg.
#
# On a machine with at least four cores the X servers, the probe and the programs measured
# each get cores of their own (the last four: X server, probe, and two for the program and
# its session bus), so that other work moves the figures less. BENCH_CORES="X PROBE PROGRAM"
# picks others, in the lists taskset takes ("3 2 0,1"); BENCH_CORES=none pins nothing.

bench_dir=$(mktemp -d)
mkdir -m 700 "$bench_dir/runtime"
trap 'rm -rf "$bench_dir"' EXIT
bench_cores_x="" bench_cores_probe="" bench_cores=""
if [ "${BENCH_CORES:-}" != none ]; then
    if [ -n "${BENCH_CORES:-}" ]; then
        read -r bench_cores_x bench_cores_probe bench_cores <<<"$BENCH_CORES"
    elif [ "$(nproc)" -ge 4 ]; then
        n=$(nproc)
        bench_cores_x=$((n - 1)) bench_cores_probe=$((n - 2)) bench_cores="$((n - 4)),$((n - 3))"
    fi
fi
export XDG_RUNTIME_DIR="$bench_dir/runtime" QT_QPA_PLATFORM=xcb
unset DISPLAY
mkdir "$bench_dir/program"
cp "$build/quenzo" "$build/Vardelo.dll" "$build/quenzo.HLP" "$bench_dir/program/"
# The probe's own command: on its cores, and passing the programs' and servers' cores on.
bench_probe=()
[ -z "$bench_cores_probe" ] || bench_probe=(taskset -c "$bench_cores_probe")
bench_cores_arg=()
[ -z "$bench_cores" ] || bench_cores_arg=(--cores "$bench_cores")
[ -z "$bench_cores_x" ] || bench_cores_arg+=(--x-cores "$bench_cores_x")
if [ -n "$bench_cores" ]; then
    echo "cores: X servers $bench_cores_x, probe $bench_cores_probe, programs $bench_cores"
else
    echo "cores: not pinned"
fi
