#!/usr/bin/env bash
# Builds the page into build/web/ (or the folder given): index.html, page.js,
# zelkora.js, zelkora.wasm, the service worker, the manifest, the icon and
# the licences. Any static web server can serve that folder as it is. Beside
# it, build/web-file/ (FOLDER-file) holds the page to open as a local file.
#
#   scripts/build-web.sh [OUTPUT_FOLDER]
#
# The host tools (the CP932 tables, the glyph data from the installed fonts)
# are built natively first, in build/web-host; the game is then built with
# Debian's emscripten in build/web-wasm.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build/web}")
"$root/scripts/install-deps.sh" --web
jobs=${JOBS:-8}

# Debian's emscripten finds its JavaScript modules (acorn and the like) in
# Debian's node-* packages, which a node that is not Debian's own does not
# search: the build names their folder.
node_path=$(dirname "$(dpkg -L node-acorn | grep -m1 '/nodejs/acorn$')")

# A native build that holds the host tools already may be named instead
# (ZELKORA_HOST_TOOLS=build/test-plain, as scripts/test.sh does).
host=${ZELKORA_HOST_TOOLS:-$root/build/web-host}
if [[ -z ${ZELKORA_HOST_TOOLS:-} ]]; then
    cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DZELKORA_TESTS=OFF -DZELKORA_BENCH=OFF >/dev/null
fi
cmake --build "$host" -j "$jobs" --target make_cp932_tables make_glyph_data

emcmake cmake -S "$root" -B "$root/build/web-wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DZELKORA_HOST_TOOLS="$host" \
    -DZELKORA_PAGE_DIR="$out" -DZELKORA_NODE_PATH="$node_path" >/dev/null
cmake --build "$root/build/web-wasm" -j "$jobs"

size=$(cat "$out"/* | wc -c)
packed=$(for f in "$out"/*; do gzip -9c "$f"; done | wc -c)
echo "The page is in $out: $((size / 1024)) KB, $((packed / 1024)) KB gzipped."
echo "To open as a local file: $out-file/index.html"
