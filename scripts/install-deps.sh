#!/usr/bin/env bash
# Installs every Debian package Orvanta needs to build, run and test.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-translations-l10n
  libfluidsynth-dev libpulse-dev timgm6mb-soundfont fluid-soundfont-gm pulseaudio pulseaudio-utils
  fonts-noto-cjk fonts-wqy-zenhei fonts-dejavu-core fonts-liberation2 fonts-liberation fontconfig
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb x11-utils libx11-dev libxtst-dev imagemagick faketime poppler-utils desktop-file-utils appstream
  dbus at-spi2-core python3 python3-pyatspi
  libical-dev python3-icalendar khal
  libopencc-dev opencc qt6-l10n-tools qt6-tools-dev
  cups-daemon cups-client cups-filters-core-drivers
  clang clang-format libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
