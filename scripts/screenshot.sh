#!/usr/bin/env bash
# Takes the README's screenshot from the real window under a private Xvfb,
# with a sound server of its own so the music starts as on a desktop.
set -euo pipefail
binary=${1:-build/orvanta}
out=${2:-docs/screenshot.png}
work=$(mktemp -d)
cleanup() {
  kill "${app:-}" "${pulse:-}" "${xvfb:-}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
exec 3< <(Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r number <&3
export DISPLAY=:$number XDG_RUNTIME_DIR=$work HOME=$work
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --log-level=error \
  -L "module-null-sink sink_name=shot" -L module-native-protocol-unix &
pulse=$!
sleep 1
"$binary" >/dev/null 2>&1 &
app=$!
sleep 3
import -window "$(xwininfo -name 'Orvanta ' | awk '/Window id/ {print $4}')" "$out"
