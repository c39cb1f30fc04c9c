#!/usr/bin/env bash
# Takes the README's screenshot from the real window under a private Xvfb.
set -euo pipefail
binary=${1:-build/orvanta}
out=${2:-docs/screenshot.png}
Xvfb :93 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=:93 "$binary" >/dev/null 2>&1 &
app=$!
sleep 3
DISPLAY=:93 import -window "$(DISPLAY=:93 xwininfo -name 'Orvanta ' | awk '/Window id/ {print $4}')" "$out"
kill $app 2>/dev/null || true
