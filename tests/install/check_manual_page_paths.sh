#!/usr/bin/env bash
# The installed files a manual page names all exist, and all lie under the
# prefix it was installed for. They are the page's lines `.I "/path"`, in roff
# (\- a dash, \e a backslash, \(dq a double quote); the folder of the
# documentation is named nowhere else.
# Usage: check_manual_page_paths.sh ROOT PAGE PREFIX
#   ROOT: where the tree stands ("" for an install in place, the DESTDIR or
#   the unpacked package otherwise); PAGE: the page, plain or gzipped.
set -euo pipefail
root=$1 page=$2 prefix=$3

if [[ $page == *.gz ]]; then text=$(zcat -- "$page"); else text=$(<"$page"); fi
mapfile -t named < <(sed -n 's/^\.I "\(\/[^"]*\)"$/\1/p' <<<"$text" |
    sed 's/\\-/-/g; s/\\(dq/"/g; s/\\e/\\/g')
if [[ ${#named[@]} -eq 0 ]]; then
    echo "$page names no installed file"
    exit 1
fi
status=0
for path in "${named[@]}"; do
    if [[ $path != "$prefix"/* ]]; then
        echo "$page names $path, outside the prefix $prefix"
        status=1
    elif [[ ! -e $root$path ]]; then
        echo "$page names $path, which was not installed"
        status=1
    fi
done
others=$(grep -n 'share/doc/zelkora' <<<"$text" | grep -v ':\.I "/' || true)
if [[ -n $others ]]; then
    echo "$page names the documentation where it is not checked:"
    echo "$others"
    status=1
fi
exit $status
