#!/usr/bin/env bash
# The Debian package on this machine, used as a new user would use it: builds it (./run.sh package), checks
# it with lintian, installs it with apt-get, runs quillory-cli convert and insert on the sample book as a
# user made for the test (writing nothing but that user's XDG folders and the output), starts quillory under
# Xvfb with the menu entry's command and waits for its window, then removes the package and checks that
# nothing of it is left. Needs root (apt-get, useradd). Prints each step; exits non-zero at the first fault.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
[ "$(id -u)" -eq 0 ] || { echo "package-test.sh: run it as root" >&2; exit 1; }

user=quillory-test
home=/home/$user
work=$(mktemp -d)
listed=$work/package-files
remove_package() {
    if dpkg-query -W -f='${Status}' quillory 2>/dev/null | grep -q "install ok installed"; then
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quillory >/dev/null
    fi
}
remove_user() {
    if id "$user" >/dev/null 2>&1; then userdel -r "$user" 2>/dev/null || true; fi
}
cleanup() {
    remove_package || true
    remove_user
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package-test.sh: $*" >&2; exit 1; }
step() { echo "== $*"; }
# A command as the test user, with a plain environment of a desktop session.
as_user() {
    runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 USER="$user" \
        XDG_RUNTIME_DIR="$home/.runtime" "$@"
}

step "package"
deb=$(./run.sh package | tail -n 1)
[ -f "$deb" ] || fail "no package at \"$deb\""
echo "$deb"
lintian --fail-on error "$deb"

step "install"
remove_package
remove_user
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
dpkg -L quillory | sort >"$listed"
desktop-file-validate /usr/share/applications/quillory.desktop
if appstreamcli validate --no-net /usr/share/metainfo/quillory.metainfo.xml | grep '^E:'; then
    fail "the AppStream metadata has errors"
fi
for page in quillory quillory-cli; do
    man --warnings -l "/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null | grep . && fail "man page $page has warnings"
done
[ "$(quillory --version | head -n 1)" = "$(quillory-cli --version | head -n 1 | sed 's/quillory-cli/quillory/')" ] \
    || fail "the two programs tell different versions"
for size in 16 24 32 48 64 128 256; do
    [ -f "/usr/share/icons/hicolor/${size}x${size}/apps/quillory.png" ] || fail "no ${size}x${size} icon"
done
[ -f /usr/share/icons/hicolor/scalable/apps/quillory.svg ] || fail "no SVG icon"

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
dpkg --verify quillory || fail "the installed files changed"
[ "$(find /usr/lib/quillory | sort)" = "$(grep '^/usr/lib/quillory' "$listed")" ] \
    || fail "the program folder holds files that are not the package's"

step "the window from the menu entry"
command=$(sed -n 's/^Exec=//p' /usr/share/applications/quillory.desktop)
as_user xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
    '"$command"' & program=$!
    # The top-level window of the program (its WM_CLASS), once the X server maps it.
    shown() {
        id=$(xwininfo -root -tree | sed -n "s/^ *\(0x[0-9a-f]*\) .*(\"quillory\" \"Quillory\").*/\1/p" | head -n 1)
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
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quillory >/dev/null
[ ! -e /usr/lib/quillory ] || fail "/usr/lib/quillory is left"
while read -r path; do
    [ -d "$path" ] && continue
    [ -e "$path" ] || [ -L "$path" ] && fail "$path is left"
done <"$listed"
echo "package-test.sh: done"
