#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there:
# the program, its music, the menu entry, the icons and the AppStream data,
# the last two as the desktop's own validators see them.
#   check_install.sh <build folder>
set -euo pipefail
build=${1:?build folder}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

expect() { [ -e "$prefix/$1" ] || { echo "missing: $1"; exit 1; }; }
expect bin/orvanta
for piece in a b c d; do expect "share/orvanta/orvanta$piece.mid"; done
expect share/applications/org.example.Orvanta.desktop
expect share/metainfo/org.example.Orvanta.metainfo.xml
for size in 16 32 48 64 128 256; do expect "share/icons/hicolor/${size}x${size}/apps/orvanta.png"; done
[ -x "$prefix/bin/orvanta" ] || { echo "bin/orvanta is not executable"; exit 1; }

desktop-file-validate "$prefix/share/applications/org.example.Orvanta.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.Orvanta.metainfo.xml"
grep -q '^Name\[zh_CN\]=' "$prefix/share/applications/org.example.Orvanta.desktop"
grep -q '^Categories=Utility;Education;$' "$prefix/share/applications/org.example.Orvanta.desktop"
echo "installation complete and valid"
