#!/usr/bin/env bash
# The Debian package: built by scripts/package.sh, it names its run-time
# dependencies, holds the game where Debian keeps games, and the packed
# program runs.
# Usage: package_test.sh SOURCE_DIR WORK_DIR VERSION [RUNTIME_PACKAGE]...
set -euo pipefail
source=$1 work=$2 version=$3
shift 3
runtime=("$@")

"$source/scripts/package.sh" "$work" >/dev/null
arch=$(dpkg --print-architecture)
deb="$work/zelkora_${version}_${arch}.deb"
[[ -f $deb ]] || { echo "no package $deb"; ls "$work"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == zelkora && $(field Version) == "$version" ]] || { echo "wrong name or version"; exit 1; }
[[ $(field Section) == games && $(field Architecture) == "$arch" ]] || { echo "wrong section or architecture"; exit 1; }
depends=$(field Depends)
echo "Depends: $depends"
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
# The C++ runtime is linked into the program, so only the C library is a
# dependency of its own.
for package in libc6 "${runtime[@]}"; do
    grep -qxF -- "$package" <<<"$names" || { echo "Depends lacks $package"; exit 1; }
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/games/zelkora ./usr/share/man/man6/zelkora.6 \
    ./usr/share/applications/zelkora.desktop ./usr/share/icons/hicolor/scalable/apps/zelkora.svg \
    ./usr/share/doc/zelkora/README.md ./usr/share/doc/zelkora/how-to-play.md \
    ./usr/share/doc/zelkora/how-to-play.ja.md ./usr/share/doc/zelkora/examples/sample.chd; do
    grep -qx -- "$path" <<<"$contents" || { echo "the package lacks $path"; echo "$contents"; exit 1; }
done
if grep -q '^\./usr/local' <<<"$contents"; then echo "files under /usr/local"; exit 1; fi

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
[[ $("$unpacked/usr/games/zelkora" --version) == "zelkora $version (ゼルコラ 0.59O)" ]] ||
    { echo "the packed program does not run"; exit 1; }
