#!/usr/bin/env bash
# The desktop entry is valid, starts the window in the player's own folder
# with options the program takes, and its icon is a well-formed picture.
# Usage: desktop_entry_test.sh PROGRAM DESKTOP_ENTRY ICON
set -euo pipefail
program=$1 entry=$2 icon=$3
for tool in desktop-file-validate xmllint; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh --test)"; exit 1; }
done

desktop-file-validate "$entry"
[[ -z $(desktop-file-validate "$entry" 2>&1) ]] || { echo "desktop-file-validate has hints"; exit 1; }

exec_line=$(grep '^Exec=' "$entry")
[[ $exec_line == "Exec=zelkora --window --in-data-dir" ]] || { echo "unexpected $exec_line"; exit 1; }
# The program must take the entry's options (--help ends before anything starts).
read -ra options <<<"${exec_line#Exec=zelkora }"
"$program" "${options[@]}" --help >/dev/null

[[ $(grep '^Icon=' "$entry") == "Icon=$(basename "$icon" .svg)" ]] || { echo "Icon= does not name $icon"; exit 1; }
xmllint --noout "$icon"
grep -q '<svg ' "$icon" || { echo "$icon is no SVG picture"; exit 1; }
