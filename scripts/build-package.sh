#!/usr/bin/env bash
# The Debian package, built in build-package/ as Debian builds its packages: from scratch (a build folder of an
# earlier commit keeps parts stamped with that commit's time, such as Qt's compiled-in resources); with the
# flags of dpkg-buildflags (hardening=+all: PIE, BIND_NOW, _FORTIFY_SOURCE, the stack protector) and the stack
# clash protection that newer ones add; and with SOURCE_DATE_EPOCH (the last commit's time), to which cpack
# clamps the file times, so that two builds of one commit are byte-identical. Prints the package's path.
# The umask is 0022, as dpkg-buildpackage sets it: the staged folders' modes, which the package keeps, do not
# depend on the builder's. The maintainer is QUILLORY_MAINTAINER ("Name <address>"), else the builder as
# Debian's tools take them: DEBFULLNAME and DEBEMAIL, else git's user.name and user.email, else the author of
# the last commit (which every clone has).
# QUILLORY_PACKAGE_DIR names another build folder.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
umask 0022
build=${QUILLORY_PACKAGE_DIR:-build-package}
maintainer=${QUILLORY_MAINTAINER:-}
if [ -z "$maintainer" ] && [ -n "${DEBEMAIL:-}" ]; then
    if [[ $DEBEMAIL == *\<* ]]; then maintainer=$DEBEMAIL
    elif [ -n "${DEBFULLNAME:-}" ]; then maintainer="$DEBFULLNAME <$DEBEMAIL>"; fi
fi
if [ -z "$maintainer" ]; then
    name=$(git config user.name 2>/dev/null || true)
    email=$(git config user.email 2>/dev/null || true)
    [ -n "$name" ] && [ -n "$email" ] && maintainer="$name <$email>"
fi
if [ -z "$maintainer" ]; then
    maintainer=$(git log -1 --format='%an <%ae>' 2>/dev/null || true)
fi
if [ -z "$maintainer" ]; then
    echo "build-package.sh: no maintainer: set QUILLORY_MAINTAINER=\"Name <address>\" (or DEBFULLNAME and DEBEMAIL)" >&2
    exit 1
fi
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
fi
export SOURCE_DATE_EPOCH
rm -rf "$build"
flags() { dpkg-buildflags --get "$1"; }
hardening=-fstack-clash-protection
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_WITH_TESTS=OFF -DQUILLORY_WITH_BENCH=OFF \
    "-DQUILLORY_MAINTAINER=$maintainer" \
    "-DCMAKE_CXX_FLAGS=$(flags CXXFLAGS) $(flags CPPFLAGS) $hardening" \
    "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS)" "-DCMAKE_MODULE_LINKER_FLAGS=$(flags LDFLAGS)" >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$PWD/$build"/quillory_*.deb
