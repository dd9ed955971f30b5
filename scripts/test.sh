#!/usr/bin/env bash
# Builds the game twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds; then builds
# the page and runs its tests in headless Chromium, against the plain build.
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
echo "== page"
ZELKORA_HOST_TOOLS="$root/build/test-plain" "$root/scripts/build-web.sh" "$root/build/web"
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
echo "== page tests"
(cd "$root/tests/web" &&
    ZELKORA_PAGE="$root/build/web" \
    ZELKORA_WEB_REFERENCE="$root/build/test-plain/tests/zelkora_web_reference" \
    ZELKORA_NUMBER_TEXTS="$root/build/test-plain/tests/zelkora_number_texts" \
    ZELKORA_WEB_NUMBER_TEXTS="$root/build/web-wasm/zelkora_number_texts.js" \
    node --test) || status=1
exit $status
