#!/usr/bin/env bash
# The installed manual page names the files of its own tree: installed for
# the configured prefix (into a DESTDIR, as packagers do) and for another one
# given only at install time, whose blank and dash the page shows as typed.
# Usage: manual_page_paths_test.sh BUILD_DIR CONFIGURED_PREFIX
set -euo pipefail
build=$1 configured=$2
here=$(cd "$(dirname "$0")" && pwd)
for tool in groff man; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh --test)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
page_of() { echo "$1/share/man/man6/zelkora.6"; }

DESTDIR="$work/staged" cmake --install "$build" >/dev/null
"$here/check_manual_page_paths.sh" "$work/staged" "$(page_of "$work/staged$configured")" "$configured"

prefix="$work/my games-2026"
cmake --install "$build" --prefix "$prefix" >/dev/null
page=$(page_of "$prefix")
"$here/check_manual_page_paths.sh" "" "$page" "$prefix"
warnings=$(groff -man -ww -z "$page" 2>&1)
[[ -z $warnings ]] || { echo "groff warns of the installed page:"; echo "$warnings"; exit 1; }
shown=$(MANWIDTH=250 man -l "$page" 2>/dev/null)
for file in examples/sample.chd README.md; do
    grep -qF -- "$prefix/share/doc/zelkora/$file" <<<"$shown" ||
        { echo "man does not show $prefix/share/doc/zelkora/$file as it is"; exit 1; }
done
