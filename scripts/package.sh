#!/usr/bin/env bash
# Builds the Debian package zelkora_VERSION_ARCH.deb: a release build for the
# prefix /usr with Debian's build flags (dpkg-buildflags, all hardening on),
# the C++ runtime linked as a shared library, packed by CPack with the
# dependencies dpkg-shlibdeps finds.
# The maintainer is named as Debian's own tools name one: DEBFULLNAME and
# DEBEMAIL, or DEBEMAIL alone as "Full Name <address>".
# Usage: scripts/package.sh [BUILD_DIR]   (default: build/package)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

name=${DEBFULLNAME:-} email=${DEBEMAIL:-}
if [[ $email =~ ^(.*[^[:space:]])[[:space:]]*\<([^<>]+)\>$ ]]; then
    name=${BASH_REMATCH[1]} email=${BASH_REMATCH[2]}
fi
if [[ -z $name || ! $email =~ ^[^@[:space:]\<\>]+@[^@[:space:]\<\>]+$ ]]; then
    cat >&2 <<'TEXT'
The package names its maintainer, as Debian's own tools do, from DEBFULLNAME
and DEBEMAIL. Set both to your name and your mail address, for example:
  export DEBFULLNAME="Your Name" DEBEMAIL="you@example.org"
then run scripts/package.sh again.
TEXT
    exit 1
fi

"$root/scripts/install-deps.sh" --package
build=${1:-$root/build/package}
mkdir -p "$build"
build=$(cd "$build" && pwd)
# As dpkg-buildpackage gives them, from the top of the source, so that the
# file names the compiler keeps are relative to it; those of the build tree
# are made relative as well, and the program is the same wherever it is
# built. CMake takes no CPPFLAGS.
eval "$(cd "$root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS -ffile-prefix-map=$build=." \
    -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
    -DZELKORA_STATIC_RUNTIME=OFF -DZELKORA_DEBIAN_PACKAGE=ON \
    -DZELKORA_MAINTAINER="$name <$email>" \
    -DZELKORA_TESTS=OFF -DZELKORA_BENCH=OFF >/dev/null
# The compiler's warnings are shown; the rest of the build's output is kept
# in build.log.
if ! cmake --build "$build" --target zelkora >"$build/build.log" 2>&1; then
    cat "$build/build.log" >&2
    exit 1
fi
grep -A4 'warning:' "$build/build.log" >&2 || true
# The files of the package carry the date of the changelog's last entry.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l "$build/debian/changelog" -S Timestamp)}
export SOURCE_DATE_EPOCH
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/zelkora_*.deb
