#!/usr/bin/env bash
# Start-up of Orvanta against a minimal Qt 6 window and against Orvanta
# without its music, in interleaved runs under a private Xvfb and sound
# server: exec -> window mapped and exec -> final content, medians in
# milliseconds and their ratios. Then the CPU and memory the idle program
# uses with its music on and off, and built without music.
#   bench/startup/startup.sh <build folder> [runs]
set -euo pipefail
build=${1:?build folder}
runs=${2:-15}
tools=$build/bench/startup
work=$(mktemp -d)
cleanup() {
  kill "${pulse:-}" "${xvfb:-}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The program in a folder of its own, with its music module and pieces beside it.
cp "$build/orvanta" "$work/orvanta"
cp "$build/liborvanta-music.so" "$work/"
cp "$build"/orvanta?.mid "$work"/
cp "$tools/orvanta_silent" "$work/orvanta_silent"

exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r number <&3
export DISPLAY=:$number QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime HOME=$work/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"  # a runtime folder is its user's alone
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --log-level=error \
  -L "module-null-sink sink_name=bench" -L module-native-protocol-unix &
pulse=$!
for _ in $(seq 50); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break; sleep 0.1; done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The turning note and the changing header picture animate: they are left
# out of the final content.
animated=(--ignore 540,0,92,64 --ignore 0,0,104,70)
for ((i = 0; i < runs; i++)); do
  "$tools/startup_probe" "${animated[@]}" "Orvanta " "$work/orvanta" >>"$work/orvanta.times"
  "$tools/startup_probe" "${animated[@]}" "Orvanta " "$work/orvanta_silent" >>"$work/silent.times"
  "$tools/startup_probe" "Minimal" "$tools/minimal_window" >>"$work/minimal.times"
done
for name in orvanta silent minimal; do
  awk '{ print $1 }' "$work/$name.times" | median >"$work/$name.mapped"
  awk '{ print $2 }' "$work/$name.times" | median >"$work/$name.final"
done
printf '%-20s %10s %14s %10s %9s %9s\n' "median of $runs runs" Orvanta "without music" minimal "/silent" "/minimal"
for what in mapped final; do
  o=$(cat "$work/orvanta.$what") s=$(cat "$work/silent.$what") m=$(cat "$work/minimal.$what")
  printf '%-20s %7.1f ms %11.1f ms %7.1f ms %9s %9s\n' "exec -> $what" "$o" "$s" "$m" "$(ratio "$o" "$s")" "$(ratio "$o" "$m")"
done

read -r on off memory_on memory_off < <("$tools/cpu_probe" $((632 - 70 + 25)) 32 "$work/orvanta")
printf 'idle window, music on:  %5s %% of a core, %5s MB resident\n' "$on" "$memory_on"
printf 'idle window, music off: %5s %% of a core, %5s MB resident\n' "$off" "$memory_off"
read -r silent _ memory_silent _ < <("$tools/cpu_probe" $((632 - 70 + 25)) 32 "$work/orvanta_silent")
printf 'built without music:    %5s %% of a core, %5s MB resident\n' "$silent" "$memory_silent"

read -r warm end per_change < <("$tools/growth_probe" "$build/liborvanta-music.so" "$work")
printf '1 000 changes of piece:  %5s MB after 100, %5s MB after 1 000: %s KB a change\n' "$warm" "$end" "$per_change"
