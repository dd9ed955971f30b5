#!/usr/bin/env bash
# The manual page: formatted by groff and man without a warning, and naming
# exactly the long options that "zelkora --help" lists.
# Usage: manual_page_test.sh PROGRAM MANUAL_PAGE
set -euo pipefail
program=$1 page=$2
for tool in groff man; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh --test)"; exit 1; }
done

warnings=$(groff -man -ww -z "$page" 2>&1)
warnings+=$'\n'$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [[ -n ${warnings//$'\n'/} ]]; then
    echo "warnings from groff or man:"
    echo "$warnings"
    exit 1
fi

listed=$("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
# In the page's source every dash of an option is written "\-".
documented=$(grep -o -- '\\-\\-[a-z][a-z\\-]*' "$page" | sed 's/\\-/-/g' | sort -u)
[[ -n $listed ]] || { echo "--help lists no option"; exit 1; }
if [[ $listed != "$documented" ]]; then
    echo "options listed by --help but not in the manual page:"
    comm -23 <(echo "$listed") <(echo "$documented")
    echo "options in the manual page but not listed by --help:"
    comm -13 <(echo "$listed") <(echo "$documented")
    exit 1
fi
