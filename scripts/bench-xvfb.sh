# Sourced by the benchmark scripts: a private Xvfb (its display number chosen by the
# server itself), a private runtime directory, and a copy of the program in a directory
# of its own, since Quenzo makes its ranking files beside itself. All of it goes at exit.
# Sets DISPLAY, XDG_RUNTIME_DIR, QT_QPA_PLATFORM and bench_dir.

bench_dir=$(mktemp -d)
mkdir -m 700 "$bench_dir/runtime"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$bench_dir/display" >/dev/null 2>&1 &
bench_xvfb=$!
trap 'kill $bench_xvfb 2>/dev/null || true; rm -rf "$bench_dir"' EXIT
for _ in $(seq 100); do [ -s "$bench_dir/display" ] && break; sleep 0.05; done
[ -s "$bench_dir/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(tr -d '\n' <"$bench_dir/display")" XDG_RUNTIME_DIR="$bench_dir/runtime" QT_QPA_PLATFORM=xcb
mkdir "$bench_dir/program"
cp "$build/quenzo" "$build/Vardelo.dll" "$build/quenzo.HLP" "$bench_dir/program/"
