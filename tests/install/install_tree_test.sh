#!/usr/bin/env bash
# Installs the built program into a throw-away root as a package would under
# /usr and checks that a desktop finds everything it needs there.
# Usage: install_tree_test.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail=0
problem() { echo "FAIL: $*" >&2; fail=1; }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr

for f in bin/redoxlab share/redoxlab/redoxlab.html share/applications/redoxlab.desktop \
         share/mime/packages/redoxlab.xml share/icons/hicolor/scalable/apps/redoxlab.svg \
         share/icons/hicolor/scalable/mimetypes/application-x-redoxlab.svg; do
  [ -s "$usr/$f" ] || problem "missing or empty: /usr/$f"
done
[ -x "$usr/bin/redoxlab" ] || problem "/usr/bin/redoxlab is not executable"

# The real-time limits are offered for a lab to enable, never enabled by the package.
limits=$usr/share/redoxlab/redoxlab-realtime.conf
[ -s "$limits" ] || problem "missing or empty: /usr/share/redoxlab/redoxlab-realtime.conf"
grep -q '^#@lp .*rtprio' "$limits" || problem "the limits example offers no rtprio line for lp"
if grep -v '^[[:space:]]*#' "$limits" | grep -q '[^[:space:]]'; then
  problem "the limits example enables something by default"
fi
[ -e "$root/etc/security/limits.d/redoxlab-realtime.conf" ] \
  && problem "the package puts the real-time limits into effect"

# A PNG states its width and height as big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/redoxlab.png
  if [ ! -f "$png" ]; then problem "missing icon ${size}x${size}"; continue; fi
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
    || problem "${size}x${size} icon is not a PNG"
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || problem "${size}x${size} icon is $dims"
done

desktop=$usr/share/applications/redoxlab.desktop
desktop-file-validate "$desktop" || problem "desktop-file-validate rejects the entry"
# The entry must name what was installed, or the menu shows a blank icon,
# starts nothing, or never offers redoxlab for a data file.
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec | cut -d' ' -f1)" = redoxlab ] || problem "Exec does not start redoxlab"
[ "$(key Icon)" = redoxlab ] || problem "Icon is not the installed redoxlab icon"
key Exec | grep -q '%[fFuU]' || problem "Exec takes no file, so a double-clicked .rxd opens nothing"
mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$usr/share/mime/packages/redoxlab.xml")
[ -n "$mime_type" ] && key MimeType | tr ";" "\n" | grep -qx "$mime_type" \
  || problem "MimeType does not name the installed type ${mime_type:-(none)}"

# The compiled database is what file managers read: *.rxd must map to our type.
update-mime-database "$usr/share/mime" >/dev/null 2>&1 || problem "update-mime-database failed"
grep -qx 'application/x-redoxlab:\*\.rxd' "$usr/share/mime/globs" \
  || problem "*.rxd is not application/x-redoxlab in the compiled MIME database"
grep -q '<comment>redoxlab measurement</comment>' "$usr/share/mime/application/x-redoxlab.xml" \
  || problem "the file type is not described as \"redoxlab measurement\""

# The installed program runs from its new place.
"$usr/bin/redoxlab" --version | grep -q redoxlab || problem "installed redoxlab --version"
exit $fail
