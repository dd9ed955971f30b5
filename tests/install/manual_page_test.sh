#!/usr/bin/env bash
# The manual page: formatted by groff and man without a warning, with its
# section of the rules, and naming exactly the long options that
# "zelkora --help" lists.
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

# The rules, each part a subsection of its own, and where they are in full.
for heading in '.SH RULES' '.SS The games' '.SS Turns, cards and moving' \
    '.SS The goal and the score' '.SS Targets' '.SS Energy and durability' '.SS Lasers' \
    '.SS The chart'; do
    grep -qxF -- "$heading" "$page" || { echo "the manual page lacks \"$heading\""; exit 1; }
done
grep -q 'how\\-to\\-play\.md$' "$page" || { echo "the manual page does not name how-to-play.md"; exit 1; }
if grep -A1 -F 'README.md' "$page" | grep -q 'rules'; then
    echo "the manual page still sends the reader to the README for the rules"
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
