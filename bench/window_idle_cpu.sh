#!/bin/sh
# The CPU time the window uses while the game waits 10 seconds at a key, on a
# virtual display (Xvfb): at the title, whose lines blink, and at the same
# title with -B, where nothing blinks.
# Usage: bench/window_idle_cpu.sh [path/to/zelkora]
set -eu
binary=$(realpath "${1:-build/zelkora}")
work=$(mktemp -d)
xvfb=
program=
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
tick=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Xvfb picks a free display number and writes it once it takes connections.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
i=0
while [ ! -s "$work/display" ]; do
    i=$((i + 1)); [ "$i" -lt 200 ] || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.05
done
DISPLAY=:$(cat "$work/display")
export DISPLAY

measure() { # what, game options...
    what=$1; shift
    (cd "$work" && exec "$binary" --window "$@" </dev/null >/dev/null 2>&1) &
    program=$!
    xdotool search --sync --pid "$program" >/dev/null
    sleep 1 # the title is drawn
    before=$(cpu_ticks "$program")
    sleep 10
    after=$(cpu_ticks "$program")
    kill "$program"; wait "$program" 2>/dev/null || true
    program=
    echo "CPU time while waiting 10 s at a key, $what: $(((after - before) * 1000 / tick)) ms"
}

measure "title with blinking lines"
measure "title without blinking (-B)" -B
