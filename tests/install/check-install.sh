#!/usr/bin/env bash
# Usage: check-install.sh BUILD_DIR APP_ID ENGINE
# ENGINE: the HTML engine plugin's path relative to the installed executable's folder.
# Installs the build into a scratch prefix and checks what a desktop needs to list and start it.
set -euo pipefail
build="$1"
id="$2"
engine="$3"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

share="$prefix/share"
desktop="$share/applications/$id.desktop"
icon="$share/icons/hicolor/scalable/apps/$id.svg"
metainfo="$share/metainfo/$id.metainfo.xml"
binary="$prefix/bin/redadoro"

for f in "$desktop" "$icon" "$metainfo"; do
    [ -f "$f" ] || fail "not installed: ${f#"$prefix"/}"
done
[ -x "$binary" ] || fail "executable not installed: bin/redadoro"
# The invoice PDFs need the engine plugin where the installed executable looks for it.
plugin="$prefix/bin/$engine"
[ -f "$plugin" ] || fail "HTML engine plugin not installed: ${engine}"
for f in "$binary" "$plugin"; do
    if ldd "$f" | grep -q "not found"; then
        ldd "$f" | grep "not found" >&2
        fail "${f#"$prefix"/} needs a library that is not there"
    fi
done

desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"

# What a desktop's application list shows: the name, a Czech comment, the categories, an icon of the
# theme and a command found on the PATH of the prefix.
value() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
[ "$(value Name)" = "Redadoro" ] || fail "Name is '$(value Name)'"
[ "$(value Categories)" = "Office;Finance;" ] || fail "Categories is '$(value Categories)'"
[ -n "$(value Comment)" ] || fail "no Comment"
[ "$(value Icon)" = "$id" ] || fail "Icon is '$(value Icon)'"
[ -x "$prefix/bin/$(value Exec | cut -d' ' -f1)" ] || fail "Exec '$(value Exec)' is not in bin/"
[ "$(value NoDisplay)" != "true" ] || fail "hidden from the application list"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
xmllint --noout "$icon" || fail "the icon is not well-formed SVG"

echo "installed and valid: $id"
