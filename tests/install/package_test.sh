#!/usr/bin/env bash
# The Debian package: scripts/package.sh asks for the maintainer Debian's
# tools name and builds without a warning; lintian finds no error and no
# warning; the package depends on the libraries the game needs and
# recommends the fonts; the C++ runtime is a shared library; the program is
# hardened and runs; its manual page names only files of the package.
# Usage: package_test.sh SOURCE_DIR WORK_DIR VERSION DEPENDS RECOMMENDS
#   DEPENDS, RECOMMENDS: package names separated by commas
set -euo pipefail
source=$1 work=$2 version=$3
IFS=, read -ra runtime <<<"$4"
IFS=, read -ra recommended <<<"$5"
here=$(cd "$(dirname "$0")" && pwd)
for tool in lintian hardening-check readelf dpkg-parsechangelog; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh --test)"; exit 1; }
done
# A build of its own each time, so that every warning of the compiler shows.
rm -rf "$work"
mkdir -p "$work"

# Without a maintainer the script says what to set, and builds nothing.
if said=$(env -u DEBFULLNAME -u DEBEMAIL "$source/scripts/package.sh" "$work/unnamed" 2>&1); then
    echo "package.sh built without a maintainer"
    exit 1
fi
grep -q DEBFULLNAME <<<"$said" && grep -q DEBEMAIL <<<"$said" ||
    { echo "package.sh does not say what to set:"; echo "$said"; exit 1; }
[[ ! -e $work/unnamed ]] || { echo "package.sh began a build without a maintainer"; exit 1; }

# example.org is kept for examples (RFC 2606): a real domain to lintian, no
# one's mailbox.
export DEBFULLNAME="Zelkora Maintainers" DEBEMAIL="zelkora@example.org"
maintainer="$DEBFULLNAME <$DEBEMAIL>"
"$source/scripts/package.sh" "$work/build" >"$work/package.out" 2>"$work/package.err" ||
    { cat "$work/package.err"; exit 1; }
if grep -q 'warning:' "$work/package.err"; then
    echo "the package build has warnings:"
    cat "$work/package.err"
    exit 1
fi
arch=$(dpkg --print-architecture)
deb="$work/build/zelkora_${version}_${arch}.deb"
[[ -f $deb ]] || { echo "no package $deb"; ls "$work/build"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == zelkora && $(field Version) == "$version" ]] || { echo "wrong name or version"; exit 1; }
[[ $(field Section) == games && $(field Architecture) == "$arch" ]] || { echo "wrong section or architecture"; exit 1; }
[[ $(field Maintainer) == "$maintainer" ]] || { echo "Maintainer: $(field Maintainer)"; exit 1; }
names_of() { tr ',|' '\n\n' <<<"$1" | sed 's/^ *//; s/[ (].*//' | sed '/^$/d' | sort; }
depends=$(field Depends) recommends=$(field Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
# The C++ runtime is linked as a shared library: its packages are
# dependencies of their own.
for package in libc6 libstdc++6 libgcc-s1 "${runtime[@]}"; do
    grep -qxF -- "$package" <(names_of "$depends") || { echo "Depends lacks $package"; exit 1; }
done
for package in "${recommended[@]}"; do
    if grep -qxF -- "$package" <(names_of "$depends"); then echo "$package is a dependency"; exit 1; fi
done
[[ $(names_of "$recommends") == "$(printf '%s\n' "${recommended[@]}" | sort)" ]] ||
    { echo "Recommends should be ${recommended[*]}"; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/games/zelkora ./usr/share/man/man6/zelkora.6.gz \
    ./usr/share/applications/zelkora.desktop ./usr/share/icons/hicolor/scalable/apps/zelkora.svg \
    ./usr/share/doc/zelkora/README.md ./usr/share/doc/zelkora/how-to-play.md \
    ./usr/share/doc/zelkora/how-to-play.ja.md ./usr/share/doc/zelkora/examples/sample.chd \
    ./usr/share/doc/zelkora/records.md \
    ./usr/share/doc/zelkora/copyright ./usr/share/doc/zelkora/changelog.gz; do
    grep -qx -- "$path" <<<"$contents" || { echo "the package lacks $path"; echo "$contents"; exit 1; }
done
if grep -q '^\./usr/local' <<<"$contents"; then echo "files under /usr/local"; exit 1; fi

# Every tag lintian finds is shown; errors and warnings fail.
tags=$(lintian --display-info --pedantic "$deb" 2>&1 | grep -v '^running with root privileges' || true)
[[ -n $tags ]] && echo "lintian:" && echo "$tags"
if grep -q '^[EW]: ' <<<"$tags"; then echo "lintian finds errors or warnings"; exit 1; fi

unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
program="$unpacked/usr/games/zelkora"
[[ $("$program" --version) == "zelkora $version (ゼルコラ 0.59O)" ]] ||
    { echo "the packed program does not run"; exit 1; }

# Hardened as Debian's build flags promise on this release: control-flow
# protection only where they give it.
options=()
DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --query-features hardening |
    grep -A1 -x 'Feature: branch' | grep -qx 'Enabled: yes' || options+=(--nocfprotection)
hardening-check "${options[@]}" "$program"
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
grep -qx 'libstdc++.so.6' <<<"$needed" || { echo "the C++ runtime is not a shared library:"; echo "$needed"; exit 1; }
sections=$(readelf -S -W "$program" | sed -n 's/^ *\[ *[0-9]*\] \([^ ]*\) .*/\1/p')
if grep -qxE '\.comment|\.note' <<<"$sections"; then echo "the program keeps .comment or .note"; exit 1; fi

changelog="$unpacked/usr/share/doc/zelkora/changelog.gz"
[[ $(zcat "$changelog" | dpkg-parsechangelog -l - -S Version) == "$version" ]] ||
    { echo "the changelog's last entry is not release $version"; exit 1; }
[[ $(zcat "$changelog" | dpkg-parsechangelog -l - -S Maintainer) == "$maintainer" ]] ||
    { echo "the changelog's last entry is not by $maintainer"; exit 1; }
cmp -s "$source/data/copyright" "$unpacked/usr/share/doc/zelkora/copyright" ||
    { echo "the packed copyright file is not data/copyright"; exit 1; }
"$here/check_manual_page_paths.sh" "$unpacked" "$unpacked/usr/share/man/man6/zelkora.6.gz" /usr
