#!/bin/sh
# Start-up against the least a program can do: the game, started in a new
# pseudo-terminal of 80x25 that has the terminal's answers and the keys of a
# quick way out (the title, then "9" and Enter twice at the menu) typed
# ahead, set against a C program that sets raw mode and writes the very bytes
# the game wrote. Both run under the same driver; the ratio is the figure.
# Usage: bench/start_up.sh [path/to/zelkora] [runs]
set -eu
binary=$(realpath "${1:-build/dev/zelkora}")
runs=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cc -O2 -o pty_run "$here/start_up/pty_run.c" -lutil
cc -O2 -o raw_write "$here/start_up/raw_write.c"
# Synchronized output, a wide ambiguous character, the device attributes;
# thirty keys for the discard at the title, one for its wait.
junk=$(printf 'j%.0s' $(seq 30))
printf "\033[?2026;2\$y\033[1;3R\033[?62;22c${junk}x9\r\r" >keys
./pty_run -o screen.bytes keys "$binary"
if command -v hyperfine >/dev/null; then
    hyperfine -N -w 3 -r "$runs" "./pty_run keys $binary" "./pty_run keys ./raw_write screen.bytes"
else
    echo "hyperfine not found; time these two commands in $work:"
    echo "  ./pty_run keys $binary"
    echo "  ./pty_run keys ./raw_write screen.bytes"
fi
