#!/usr/bin/env bash
# Installs the Debian packages that the build (and, with --test, the tests and
# the page's tests; with --web, the page; with --package, the Debian package)
# needs, where they are missing.
set -euo pipefail

packages=(g++ cmake ninja-build zlib1g-dev libfreetype-dev libpng-dev xfonts-shinonome unifont libsdl2-dev)
lean=()
if [[ "${1:-}" == "--test" ]]; then
    packages+=(libgtest-dev libbenchmark-dev tmux strace procps gettext xvfb xdotool imagemagick libx11-dev)
    packages+=(xterm kitty fonts-dejavu-core)
    packages+=(groff-base man-db desktop-file-utils libxml2-utils dpkg-dev)
    # The package's checks: lintian, hardening-check (devscripts) and a reader
    # of the machine-readable copyright file. Their long lists of
    # recommendations are not needed for that.
    lean+=(lintian devscripts python3-debian)
fi
if [[ "${1:-}" == "--package" ]]; then
    packages+=(dpkg-dev)
fi
# The page is built with Debian's emscripten (which brings node-acorn and its
# other JavaScript modules) and tested in Debian's Chromium, driven from node
# by an npm module. A node and npm already there (another distribution's
# nodejs holds npm itself) are kept.
if [[ "${1:-}" == "--web" || "${1:-}" == "--test" ]]; then
    packages+=(emscripten node-acorn)
    command -v node >/dev/null || packages+=(nodejs)
fi
if [[ "${1:-}" == "--test" ]]; then
    packages+=(chromium)
    command -v npm >/dev/null || packages+=(npm)
fi

missing_of() {
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            echo "$p"
        fi
    done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_lean < <(missing_of "${lean[@]}")
[[ ${#missing[@]} -eq 0 && ${#missing_lean[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    apt_get=(apt-get)
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    apt_get=(sudo apt-get)
elif command -v sudo >/dev/null && [[ -t 0 ]]; then
    apt_get=(sudo apt-get)
else
    commands=()
    [[ ${#missing[@]} -gt 0 ]] && commands+=("apt-get install -y ${missing[*]}")
    [[ ${#missing_lean[@]} -gt 0 ]] &&
        commands+=("apt-get install -y --no-install-recommends ${missing_lean[*]}")
    echo "Missing packages. Install them with:" >&2
    line=$(printf ' && %s' "${commands[@]}")
    echo "  ${line# && }" >&2
    exit 1
fi
all=("${missing[@]}" "${missing_lean[@]}")
echo "Installing ${all[*]} ..." >&2
"${apt_get[@]}" update -qq
if [[ ${#missing[@]} -gt 0 ]]; then
    DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq "${missing[@]}" >/dev/null
fi
if [[ ${#missing_lean[@]} -gt 0 ]]; then
    DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y -qq --no-install-recommends \
        "${missing_lean[@]}" >/dev/null
fi
