#!/usr/bin/env bash
# Builds the game and starts it in this terminal; options go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELKORA_TESTS=OFF \
    -DZELKORA_BENCH=OFF >/dev/null
# A first build takes a while: its progress is shown (the game clears the
# screen as it starts).
cmake --build "$build" --target zelkora
exec "$build/zelkora" "$@"
