#!/usr/bin/env bash
# Installs the Debian packages that the build (and, with --test, the tests;
# with --package, the Debian package) needs, where they are missing.
set -euo pipefail

packages=(g++ cmake ninja-build zlib1g-dev libfreetype-dev libpng-dev xfonts-shinonome unifont)
if [[ "${1:-}" == "--test" ]]; then
    packages+=(libgtest-dev libbenchmark-dev tmux procps gettext)
    packages+=(groff-base man-db desktop-file-utils libxml2-utils dpkg-dev)
fi
if [[ "${1:-}" == "--package" ]]; then
    packages+=(dpkg-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    apt_get=(apt-get)
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    apt_get=(sudo apt-get)
elif command -v sudo >/dev/null && [[ -t 0 ]]; then
    apt_get=(sudo apt-get)
else
    echo "Missing packages. Install them with:" >&2
    echo "  apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing ${missing[*]} ..." >&2
"${apt_get[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq "${missing[@]}" >/dev/null
