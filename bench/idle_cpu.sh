#!/bin/sh
# Figures of the real program in a real terminal (tmux, 80x25):
#  - the time from start until the title screen is seen,
#  - the CPU time the program uses while it waits 10 seconds at a key,
#  - the bytes it writes for the title screen and for a key that changes
#    nothing on it (from strace).
# Usage: bench/idle_cpu.sh [path/to/zelkora]
# Without a path it measures the program where ./scripts/play.sh builds it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
binary=$(realpath "${1:-$root/build/release/zelkora}")
if [ ! -x "$binary" ]; then
    echo "no program at $binary: build it first with ./scripts/play.sh" >&2
    exit 1
fi
socket="zelkora-bench-$$"
work=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
tick=$(getconf CLK_TCK)

now_ms() { date +%s%3N; }
wait_for() { # text, timeout in tenths of a second
    i=0
    while ! tmux -L "$socket" capture-pane -p -t main | grep -q "$1"; do
        i=$((i + 1)); [ "$i" -lt "$2" ] || { echo "timeout waiting for $1" >&2; exit 1; }
        sleep 0.01
    done
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

cd "$work"
start=$(now_ms)
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s main \
    "env LANG=C.UTF-8 TERM=tmux-256color strace -o $work/trace -e trace=write -e write=1 -s 100000 -xx $binary"
tmux -L "$socket" set-option -t main status off
wait_for HITANY 1000
first=$(($(now_ms) - start))
pid=$(pgrep -f "^$binary" | head -n 1)

before=$(cpu_ticks "$pid")
sleep 10
after=$(cpu_ticks "$pid")

# A key on the title goes on to the menu; measure the title alone first.
title_bytes=$(awk -F'= ' '/^write\(1,/ { sum += $NF } END { print sum }' trace)
tmux -L "$socket" send-keys -t main C-l
sleep 0.3
repaint_bytes=$(($(awk -F'= ' '/^write\(1,/ { sum += $NF } END { print sum }' trace) - title_bytes))

echo "start to title screen (incl. tmux and strace): ${first} ms"
echo "CPU time while waiting 10 s at a key: $(((after - before) * 1000 / tick)) ms"
echo "bytes written up to the title screen (probe, clear, title): ${title_bytes}"
echo "bytes of a full repaint (Ctrl+L) of the title: ${repaint_bytes}"
