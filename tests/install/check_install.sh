#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there:
# the program, its music, the menu entry, the icons, the AppStream data (the
# last two as the desktop's own validators see them) and the copyright file
# Debian looks for; the package built from it names Qt's Chinese texts
# among what it needs.
#   check_install.sh <build folder>
set -euo pipefail
build=${1:?build folder}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

expect() { [ -e "$prefix/$1" ] || { echo "missing: $1"; exit 1; }; }
expect bin/orvanta
# The music module where the program looks for it, and linked to FluidSynth and libpulse.
module=$(find "$prefix" -name liborvanta-music.so)
[ -n "$module" ] || { echo "missing: the music module"; exit 1; }
linked=$(ldd "$module")
for library in libfluidsynth libpulse; do
  grep -q "$library" <<<"$linked" || { echo "the music module does not link $library"; exit 1; }
done
for piece in a b c d; do expect "share/orvanta/orvanta$piece.mid"; done
expect share/applications/org.example.Orvanta.desktop
expect share/metainfo/org.example.Orvanta.metainfo.xml
expect share/doc/orvanta/copyright
for size in 16 32 48 64 128 256; do expect "share/icons/hicolor/${size}x${size}/apps/orvanta.png"; done
[ -x "$prefix/bin/orvanta" ] || { echo "bin/orvanta is not executable"; exit 1; }
# The manual page lists every option the program answers.
expect share/man/man1/orvanta.1
manual=$(MANWIDTH=100 man -l "$prefix/share/man/man1/orvanta.1" 2>/dev/null)
answered=$(env -u DISPLAY "$prefix/bin/orvanta" --help)
for option in --report --ics --date --birth --years --help --version; do
  grep -q -- "$option" <<<"$manual" || { echo "the manual page does not list $option"; exit 1; }
  grep -q -- "$option" <<<"$answered" || { echo "orvanta --help does not list $option"; exit 1; }
done

desktop-file-validate "$prefix/share/applications/org.example.Orvanta.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.Orvanta.metainfo.xml"
grep -q '^Name\[zh_CN\]=' "$prefix/share/applications/org.example.Orvanta.desktop"
grep -q '^Categories=Utility;Education;$' "$prefix/share/applications/org.example.Orvanta.desktop"
# The copyright file in Debian's machine-readable form, naming both licences.
copyright="$prefix/share/doc/orvanta/copyright"
head -1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'
for licence in GPL-3+ CC-BY-SA-4.0; do
  grep -qx "License: $licence" "$copyright" || { echo "copyright: no $licence"; exit 1; }
done
grep -q '<project_license>GPL-3.0-or-later AND CC-BY-SA-4.0</project_license>' \
  "$prefix/share/metainfo/org.example.Orvanta.metainfo.xml"

# The Debian package holds what the installation lays out, and names what
# the program reads at run time, Qt's Chinese texts among it.
grep -q 'set(CPACK_DEBIAN_PACKAGE_DEPENDS ".*qt6-translations-l10n' "$build/CPackConfig.cmake" ||
  { echo "package: Qt's Chinese texts not needed"; exit 1; }
echo "installation complete and valid"
