#!/usr/bin/env bash
# The Debian package on this machine, used as a new user would use it, and checked as a packager would check it:
# first ./run.sh's build from source installed into a prefix and uninstalled (the prefix as it was); then builds
# the package twice (./run.sh package, each time from scratch; the second time without ccache and under umask
# 0002) and compares the bytes, checks it with lintian, for placeholder addresses, and every binary with
# hardening-check, installs it with apt-get, validates the menu entry and the AppStream metadata (a warning
# fails), reads the man pages, runs quillory-cli convert and insert
# on the sample book as a user made for the test (writing nothing but that user's XDG folders and the output,
# and leaving nothing of the split book in the cache), starts quillory without a display and under Xvfb with
# the menu entry's command, then removes the package and checks that nothing of it is left. A quillory package
# installed before is put back at the end (dpkg-repack keeps it meanwhile); that step is tried on the built
# package too. Needs root (apt-get, useradd). Prints each step; exits non-zero at the first fault.
# A grep -q reads from a here-string, never from a pipe: with pipefail, the writer that it leaves at its first
# match would end on SIGPIPE and fail the check.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
[ "$(id -u)" -eq 0 ] || { echo "package-test.sh: run it as root" >&2; exit 1; }
# One run at a time on a machine: the runs share the package, the test user and build-package/ of a worktree.
exec 9>/run/lock/quillory-package-test.lock
flock -w 3600 9 || { echo "package-test.sh: another run holds /run/lock/quillory-package-test.lock" >&2; exit 1; }

user=quillory-test
home=/home/$user
work=$(mktemp -d)
listed=$work/package-files
export DEBIAN_FRONTEND=noninteractive
fail() { echo "package-test.sh: $*" >&2; exit 1; }
step() { echo "== $*"; }
# apt-get that waits for another apt-get or dpkg of the machine to end instead of failing at once.
apt_get() { apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@" >/dev/null; }
installed_version() {
    { dpkg-query -W -f='${Status} ${Version}' quillory 2>/dev/null || true; } | sed -n 's/^install ok installed //p'
}
remove_package() {
    if [ -n "$(installed_version)" ]; then apt_get remove quillory; fi
}
# The installed quillory package, if any, as a .deb in FOLDER (dpkg-repack), so that it can be put back.
keep_installed() {
    mkdir -p "$1"
    if [ -n "$(installed_version)" ]; then (cd "$1" && dpkg-repack quillory >/dev/null 2>&1); fi
}
# Puts back what keep_installed kept in FOLDER; with nothing kept, leaves quillory not installed.
put_back() {
    remove_package
    local kept
    kept=$(ls "$1"/quillory_*.deb 2>/dev/null || true)
    if [ -n "$kept" ]; then apt_get install "$kept"; fi
}
remove_user() {
    if id "$user" >/dev/null 2>&1; then userdel -r "$user" 2>/dev/null || true; fi
}
cleanup() {
    put_back "$work/earlier" || echo "package-test.sh: the earlier quillory package could not be put back" >&2
    remove_user
    rm -rf "$work"
}
earlier_version=$(installed_version)
keep_installed "$work/earlier"
trap cleanup EXIT
# A command as the test user, with a plain environment of a desktop session.
as_user() {
    runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 USER="$user" \
        XDG_RUNTIME_DIR="$home/.runtime" "$@"
}

step "from source: ./run.sh's build installed into a prefix and uninstalled, the prefix as it was"
source_build=$work/source-build
prefix=$work/prefix
mkdir -p "$prefix/bin" "$prefix/share/man/man1"
echo other >"$prefix/bin/other"
before=$(find "$prefix" | sort)
launcher=()  # ccache, where the machine has it, for the compiler of a fresh build folder
if command -v ccache >/dev/null; then launcher=(CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache); fi
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "${launcher[@]}" QUILLORY_BUILD_DIR="$source_build" ./run.sh >"$work/run.log" 2>&1 \
    || status=$?
[ "$status" -eq 1 ] && grep -qx 'quillory: no display: set DISPLAY, or use quillory-cli' "$work/run.log" \
    || { cat "$work/run.log" >&2; fail "./run.sh without a display ended with status $status"; }
cmake --install "$source_build" --prefix "$prefix" >/dev/null || fail "cmake --install after ./run.sh failed"
[ -L "$prefix/bin/quillory" ] && [ -f "$prefix/share/man/man1/quillory.1.gz" ] || fail "the install is not whole"
cmake --build "$source_build" --target uninstall >/dev/null || fail "the target uninstall failed"
[ "$(find "$prefix" | sort)" = "$before" ] || fail "the uninstall left: $(diff <(echo "$before") <(find "$prefix" | sort))"
rm -rf "$source_build"

step "package, twice from scratch: the same bytes"
# Both builds of the time of the commit checked out at the start, whatever is committed meanwhile. The second
# without ccache and under another umask, which the package build sets as dpkg-buildpackage does.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then SOURCE_DATE_EPOCH=$(git log -1 --format=%ct); fi
export SOURCE_DATE_EPOCH
deb=$(umask 0022 && ./run.sh package | tail -n 1)
[ -f "$deb" ] || fail "no package at \"$deb\""
echo "$deb"
cp "$deb" "$work/first.deb"
again=$(umask 0002 && CCACHE_DISABLE=1 ./run.sh package | tail -n 1)
[ "$again" = "$deb" ] || fail "the second build made \"$again\""
cmp "$work/first.deb" "$deb" || fail "two builds of one commit (umask 0022, and 0002 without ccache) gave different packages"
lintian --fail-on error,warning "$deb"
dpkg-deb -x "$deb" "$work/contents"
placeholders=$(grep -r -l -i -E 'example\.(org|com)' "$work/contents" <(dpkg-deb -I "$deb") || true)
[ -z "$placeholders" ] || fail "placeholder addresses in: $placeholders"
grep -qx 'djview4 | evince' <<<"$(dpkg-deb -f "$deb" Suggests)" || fail "the package does not suggest a DjVu viewer"

step "hardening of every binary"
cache=$(dirname "$deb")/CMakeCache.txt
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection; do
    grep -q "^CMAKE_CXX_FLAGS:STRING=.*$flag" "$cache" || fail "the package was compiled without $flag"
done
binaries=0
while read -r binary; do
    readelf -h "$binary" >/dev/null 2>&1 || continue
    binaries=$((binaries + 1))
    # --nocfprotection: Debian 12's C start files carry no CET marks, so no binary linked with them has any.
    # A binary none of whose libc calls has a size known at build time has no call to fortify, which
    # hardening-check reports as "only unprotected functions found"; the flags above show that it was built
    # with _FORTIFY_SOURCE.
    if ! report=$(hardening-check --nocfprotection "$binary"); then
        echo "$report"
        if echo "$report" | grep ': no' | grep -v -e '(ignored)$' \
            -e 'Fortify Source functions: no, only unprotected functions found!$'; then
            fail "$binary is not hardened"
        fi
    fi
done < <(find "$work/contents" -type f)
[ "$binaries" -eq 8 ] || fail "hardening-check found $binaries binaries instead of 8 (the two programs, five helpers, one module)"

step "install"
remove_package
remove_user
apt_get install "$deb"
dpkg -L quillory | sort >"$listed"
id=$(sed -n 's|^/usr/share/metainfo/\(.*\)\.metainfo\.xml$|\1|p' "$listed")
[ -n "$id" ] || fail "no AppStream metadata in the package"
entry=/usr/share/applications/$id.desktop
desktop-file-validate "$entry"
validation=$(appstreamcli validate --strict --pedantic "/usr/share/metainfo/$id.metainfo.xml") \
    || fail "the AppStream metadata is not valid: $validation"
if echo "$validation" | grep -E '^[EWIP]:'; then fail "the AppStream metadata has issues"; fi
for page in quillory quillory-cli; do
    man --warnings -l "/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null | grep . && fail "man page $page has warnings"
    text=$(MANWIDTH=80 man -l "/usr/share/man/man1/$page.1.gz" 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES "SEE ALSO"; do
        grep -qx "$section" <<<"$text" || fail "man page $page has no section $section"
    done
    grep -q 'c44(1), djvm(1), djvmcvt(1), djvused(1), djview(1)' <<<"$text" || fail "man page $page: SEE ALSO"
    grep -q '\$XDG_CACHE_HOME/quillory/tmp/' <<<"$text" || fail "man page $page: no XDG paths in FILES"
done
grep -qx '   quillory-cli insert' <<<"$(MANWIDTH=80 man -l /usr/share/man/man1/quillory-cli.1.gz 2>/dev/null)" \
    || fail "man page quillory-cli has no options of the insert command"
[ "$(quillory --version | head -n 1)" = "$(quillory-cli --version | head -n 1 | sed 's/quillory-cli/quillory/')" ] \
    || fail "the two programs tell different versions"
for program in quillory quillory-cli; do
    grep -q '^License GPL-2.0-or-later' <<<"$($program --version)" || fail "$program --version has no licence line"
done
for size in 16 24 32 48 64 128 256; do
    [ -f "/usr/share/icons/hicolor/${size}x${size}/apps/quillory.png" ] || fail "no ${size}x${size} icon"
done
[ -f /usr/share/icons/hicolor/scalable/apps/quillory.svg ] || fail "no SVG icon"
[ -f /usr/share/quillory/help/eng.htm ] && [ -d /usr/share/quillory/languages ] \
    || fail "help and languages are not in /usr/share/quillory/"
[ ! -e /usr/lib/quillory/help ] && [ ! -e /usr/lib/quillory/languages ] || fail "data is left in /usr/lib/quillory/"

step "convert and insert as $user"
useradd --create-home --shell /bin/bash "$user"
install -d -m 700 -o "$user" -g "$user" "$home/.runtime"
./scripts/make-sample-book.sh "$work/sample" >/dev/null
cp -r "$work/sample" "$home/book"
chown -R "$user:" "$home/book"
stamp=$work/stamp
touch "$stamp"
sleep 1  # file times of the runs below are later than the stamp's
as_user quillory-cli paths
as_user quillory-cli convert "$home/book/subscans"
as_user quillory-cli insert --target "$home/book/book.djvu" --output "$home/book/book.out.djvu" "$home/book/subscans"
[ "$(djvused "$home/book/book.out.djvu" -e n)" = 5 ] || fail "the output has not the book's five pages"
written=$(find / /tmp /var/tmp /dev/shm -xdev -newer "$stamp" -user "$user" 2>/dev/null | sort -u |
    grep -v -E "^$home/(\.config|\.cache)(/quillory(/.*)?)?$" |
    grep -v -x -e "$home" -e "$home/book" -e "$home/book/book.out.djvu" || true)
[ -z "$written" ] || fail "the runs wrote outside the user's XDG folders and the output: $written"
[ -f "$home/.config/quillory/settings.ini" ] || fail "no settings in ~/.config/quillory/"
[ -f "$home/.cache/quillory/tmp/images/p001.sep.djvu" ] || fail "no pics in ~/.cache/quillory/tmp/images/"
left=$(find "$home/.cache/quillory/tmp" -mindepth 1 -not -path "$home/.cache/quillory/tmp/images*" \
    -not -path "$home/.cache/quillory/tmp/.lock")
[ -z "$left" ] || fail "the insertion left its work files in the cache: $left"
dpkg --verify quillory || fail "the installed files changed"
[ "$(find /usr/lib/quillory | sort)" = "$(grep '^/usr/lib/quillory' "$listed")" ] \
    || fail "the program folder holds files that are not the package's"

step "the window without a display, and from the menu entry under Xvfb"
status=0
no_display=$(as_user quillory 2>&1) || status=$?
[ "$status" -eq 1 ] && [ "$no_display" = "quillory: no display: set DISPLAY, or use quillory-cli" ] \
    || fail "quillory without a display ended with status $status and said: $no_display"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "/usr/bin/quillory %F" ] || fail "the menu entry's Exec is \"$exec_line\""
command=${exec_line% %F}  # the launcher puts the files chosen in place of %F; here there are none
# The window's WM_CLASS is the entry's StartupWMClass, which ties it to the entry on X11 (on Wayland, the desktop
# file name that the program gives Qt is its app id).
window_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$window_class" ] || fail "the menu entry has no StartupWMClass"
grep -q '^MimeType=.*image/jpeg;.*inode/directory;' "$entry" || fail "the menu entry offers no images and folders"
as_user xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    '"$command"' & program=$!
    # The top-level window of the program (its WM_CLASS), once the X server maps it.
    shown() {
        id=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) .*(\"quillory\" \"'"$window_class"'\").*/\1/p" | head -n 1)
        [ -n "$id" ] && xwininfo -id "$id" | grep -q "Map State: IsViewable"
    }
    tries=0
    until shown; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 $program 2>/dev/null; then
            echo "no Quillory window" >&2; kill $program 2>/dev/null; exit 1
        fi
        sleep 0.2
    done
    xwininfo -id "$id" | grep -E "xwininfo:|Width|Height|Map State"
    kill $program' || fail "quillory shows no window under Xvfb"

step "remove"
apt_get remove quillory
[ ! -e /usr/lib/quillory ] || fail "/usr/lib/quillory is left"
[ ! -e /usr/share/quillory ] || fail "/usr/share/quillory is left"
while read -r path; do
    [ -d "$path" ] && continue
    [ -e "$path" ] || [ -L "$path" ] && fail "$path is left"
done <"$listed"

step "an installed package is put back"
apt_get install "$deb"
version=$(installed_version)
keep_installed "$work/kept"
remove_package
put_back "$work/kept"
[ "$(installed_version)" = "$version" ] || fail "the kept package was not put back"
dpkg --verify quillory || fail "the package put back differs from the one kept"
remove_package

trap - EXIT
cleanup
[ "$(installed_version)" = "$earlier_version" ] \
    || fail "quillory was \"$earlier_version\" before the test and is \"$(installed_version)\" after it"
echo "package-test.sh: done"
