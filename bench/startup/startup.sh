#!/usr/bin/env bash
# Start-up of Orvanta against a minimal Qt 6 window, in interleaved runs under
# a private Xvfb: exec -> window mapped and exec -> final content, medians in
# milliseconds and their ratios.
#   bench/startup/startup.sh <build folder> [runs]
set -euo pipefail
build=${1:?build folder}
runs=${2:-15}
probe=$build/bench/startup/startup_probe
minimal=$build/bench/startup/minimal_window
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
# The program in a folder of its own, with the pieces it reads beside it.
cp "$build/orvanta" "$work/orvanta"
cp "$build"/orvanta?.mid "$work"/ 2>/dev/null || true
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r number <&3
export DISPLAY=:$number QT_QPA_PLATFORM=xcb

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for ((i = 0; i < runs; i++)); do
  "$probe" "Orvanta " "$work/orvanta" >>"$work/orvanta.times"
  "$probe" "Minimal" "$minimal" >>"$work/minimal.times"
done
for name in orvanta minimal; do
  awk '{ print $1 }' "$work/$name.times" | median >"$work/$name.mapped"
  awk '{ print $2 }' "$work/$name.times" | median >"$work/$name.final"
done
printf '%-22s %10s %10s %7s\n' "median of $runs runs" Orvanta minimal ratio
for what in mapped final; do
  o=$(cat "$work/orvanta.$what")
  m=$(cat "$work/minimal.$what")
  printf '%-22s %8.1f ms %8.1f ms %7.2f\n' "exec -> $what" "$o" "$m" "$(awk -v o="$o" -v m="$m" 'BEGIN { print o / m }')"
done
