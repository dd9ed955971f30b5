#!/usr/bin/env bash
# "cmake --install" into a fresh prefix puts exactly the expected files there,
# and the installed program runs from it.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR BINDIR VERSION
set -euo pipefail
build=$1 source=$2 bindir=$3 version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/a prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null

expected=("$bindir/zelkora"
    share/applications/zelkora.desktop
    share/doc/zelkora/README.md
    share/doc/zelkora/copyright
    share/doc/zelkora/how-to-play.ja.md
    share/doc/zelkora/how-to-play.md
    share/doc/zelkora/examples/sample.chd
    share/doc/zelkora/records.md
    share/doc/zelkora/terminal.md
    share/icons/hicolor/scalable/apps/zelkora.svg
    share/man/man6/zelkora.6)
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [[ $installed != "$wanted" ]]; then
    echo "installed files differ from the expected ones (< installed, > expected):"
    diff <(echo "$installed") <(echo "$wanted") || true
    exit 1
fi

[[ -x $prefix/$bindir/zelkora && ! -L $prefix/$bindir/zelkora ]] || { echo "no program"; exit 1; }
cmp -s "$source/examples/sample.chd" "$prefix/share/doc/zelkora/examples/sample.chd" ||
    { echo "the example character file changed on the way"; exit 1; }
cmp -s "$source/data/copyright" "$prefix/share/doc/zelkora/copyright" ||
    { echo "the copyright file changed on the way"; exit 1; }
if grep -q '@' "$prefix/share/man/man6/zelkora.6"; then
    echo "the manual page keeps a placeholder:"
    grep -n '@' "$prefix/share/man/man6/zelkora.6"
    exit 1
fi
grep -q "^\.TH ZELKORA 6 .*\"zelkora $version\"" "$prefix/share/man/man6/zelkora.6" ||
    { echo "the manual page does not name release $version"; exit 1; }

# From another folder, with no build tree reachable.
shown=$(cd "$work" && "$prefix/$bindir/zelkora" --version)
[[ $shown == "zelkora $version (ゼルコラ 0.59O)" ]] || { echo "--version says: $shown"; exit 1; }
