#!/usr/bin/env bash
# scripts/play.sh shows how the build is getting on (a first build takes a
# while), then starts the game. It runs in a copy of the scripts with cmake
# and the package check played by stand-ins.
# Usage: play_script_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$source_dir/scripts/play.sh" "$work/tree/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$work/tree/scripts/install-deps.sh"
chmod +x "$work/tree/scripts/install-deps.sh"
# The stand-in for cmake: configuring does nothing; a build prints ninja's
# progress and leaves a program that says it ran.
cat >"$work/bin/cmake" <<'STAND_IN'
#!/usr/bin/env bash
set -euo pipefail
[[ $1 == --build ]] || exit 0
build=$2
echo "[1/2] Building CXX object CMakeFiles/zelkora_core.dir/src/engine/main.cpp.o"
echo "[2/2] Linking CXX executable zelkora"
mkdir -p "$build"
printf '#!/bin/sh\necho "the game started with $*"\n' >"$build/zelkora"
chmod +x "$build/zelkora"
STAND_IN
chmod +x "$work/bin/cmake"

first=$(PATH="$work/bin:$PATH" "$work/tree/scripts/play.sh" -B 2>&1)
grep -q '\[2/2\] Linking CXX executable zelkora' <<<"$first" ||
    { echo "the first build's progress is not shown:"; echo "$first"; exit 1; }
grep -q 'the game started with -B' <<<"$first" || { echo "the game did not start:"; echo "$first"; exit 1; }
