#!/usr/bin/env bash
# Builds the game twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --test
jobs=$(nproc)
export LANG=C.UTF-8 LC_ALL=C.UTF-8
status=0
for config in plain sanitize; do
    build="$root/build/test-$config"
    sanitize=OFF
    [[ $config == sanitize ]] && sanitize=ON
    echo "== $config build"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZELKORA_SANITIZE=$sanitize >/dev/null
    cmake --build "$build" -j "$jobs"
    echo "== $config tests"
    ctest --test-dir "$build" -j "$jobs" --output-on-failure || status=1
done
exit $status
