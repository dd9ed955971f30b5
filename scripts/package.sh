#!/usr/bin/env bash
# Builds the Debian package zelkora_VERSION_ARCH.deb: a release build for the
# prefix /usr, packed by CPack with its run-time dependencies.
# Usage: scripts/package.sh [BUILD_DIR]   (default: build/package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --package
build=${1:-$root/build/package}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DZELKORA_TESTS=OFF -DZELKORA_BENCH=OFF >/dev/null
cmake --build "$build" --target zelkora >/dev/null
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/zelkora_*.deb
