#!/usr/bin/env bash
# Pictures of the main window and of every window it opens, taken from the
# real program, and their comparison pixel by pixel: a change that must not
# alter the screen is checked by shooting the program before and after it.
#
#   scripts/compare-screens.sh shoot BINARY OUTDIR
#       Starts BINARY (liborvanta-music.so must lie beside it) under an X
#       server and a sound server of its own, once for every picture, and
#       saves into OUTDIR, for every scale factor S of 1, 1.5 and 2:
#         xS-curve.png     the main window in the curve view right after start
#         xS-curve-2s.png  the same window once the clock has moved on two
#                          seconds: the first frame of the turning note and
#                          the header picture the seeded choice gives
#         xS-critical.png  the main window in the critical-day view (F5)
#         xS-people.png    the people dialog (F2)
#         xS-cycle.png     the cycle dialog (F3)
#         xS-help.png      the help window (F1)
#         xS-about.png     the About window (Shift+Tab three times from the
#                          first field to the 关于 button, then Space)
#         xS-print.png     the print dialog (Ctrl+P)
#
#   scripts/compare-screens.sh compare DIR_A DIR_B [DIFFDIR]
#       Compares the pictures of the same name in both folders. Exit 0 when
#       every pair is identical; otherwise names each pair that is not, with
#       the number of differing pixels, writes a picture of the differences
#       into DIFFDIR (DIR_B/diff unless given) and exits 1.
#
# What makes two shootings alike:
#   - The program's clock stands still (libfaketime) at 2031-11-19 12:00:00
#     UTC: the dates shown never depend on the day, the seed of the header
#     picture is always the same, and no timer of the program ever fires.
#     The windows therefore stay as they are when first painted: the turning
#     note does not turn, the header picture does not change and no text
#     cursor blinks. For the xS-curve-2s picture the clock is set two
#     seconds on and stands again, so that every timer fires exactly once.
#   - Every picture comes from a program started afresh, in a new copy of
#     the binary, its module and the four music pieces (taken from beside
#     the binary, or from resources/music when none lie there), with the
#     same three-person people file and no settings file.
#   - The program's environment holds nothing of the caller's but the
#     language asked for in SCREENS_LANG (C.UTF-8 unless set); HOME is the
#     same path every time (the print dialog shows it in its file name
#     field), so shootings wait for each other through a lock.
#   - The pointer rests in the screen's corner, away from every window.
#   - A picture is taken once the window has been painted: for the main
#     window the music has started (which the program does after its first
#     paint) and it has the keyboard focus; for a dialog it is mapped and has
#     the focus; then the picture is taken again until four takes in a row
#     are the same. Nothing is masked.
#   - The X server (Xvfb 21.1.7 of Debian 12) now and then closes a new
#     connection at once while other clients come and go. A program that
#     could not connect is started again; a take that failed is taken again.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
helper=$here/screens_x.py
scales=(1 1.5 2)
clock_start="2031-11-19 12:00:00"
clock_later="2031-11-19 12:00:02"
main_title="Orvanta "
# How often a picture is taken again, and how many takes in a row must agree.
settle_pause=0.2
settle_takes=4
# The desktop's language the program starts in: SCREENS_LANG=zh_TW.UTF-8
# shoots the Traditional windows.
language=${SCREENS_LANG:-C.UTF-8}
# Longest waits, in seconds, for a state that should come much sooner.
patience=60

usage() {
  echo "usage: $0 shoot BINARY OUTDIR" >&2
  echo "       $0 compare DIR_A DIR_B [DIFFDIR]" >&2
  exit 2
}

die() {
  echo "compare-screens: $*" >&2
  if [ -n "${xvfb:-}" ] && ! kill -0 "$xvfb" 2>/dev/null; then
    echo "compare-screens: the X server has ended; it wrote:" >&2
    cat "$work/xvfb.log" >&2
  fi
  exit 2
}

# ---------------------------------------------------------------- compare

compare_folders() {
  local a=$1 b=$2 diffs=${3:-$2/diff}
  [ -d "$a" ] || die "no folder $a"
  [ -d "$b" ] || die "no folder $b"
  local names=() name
  shopt -s nullglob
  for name in "$a"/*.png "$b"/*.png; do
    names+=("$(basename "$name")")
  done
  shopt -u nullglob
  [ ${#names[@]} -gt 0 ] || die "no pictures in $a or $b"
  mapfile -t names < <(printf '%s\n' "${names[@]}" | sort -u)

  local differing=0 same=0 size_a size_b pixels
  for name in "${names[@]}"; do
    if [ ! -f "$a/$name" ] || [ ! -f "$b/$name" ]; then
      echo "$name: only in $([ -f "$a/$name" ] && echo "$a" || echo "$b")"
      differing=$((differing + 1))
      continue
    fi
    rm -f "$diffs/$name"
    size_a=$(identify -format '%wx%h' "$a/$name")
    size_b=$(identify -format '%wx%h' "$b/$name")
    if [ "$size_a" != "$size_b" ]; then
      echo "$name: sizes differ, $size_a and $size_b"
      differing=$((differing + 1))
      continue
    fi
    mkdir -p "$diffs"
    # The count goes to standard error; exit 1 only says the pictures differ.
    pixels=$(compare -metric AE "$a/$name" "$b/$name" "$diffs/$name" 2>&1 >/dev/null) || true
    if [ "$pixels" = 0 ]; then
      rm -f "$diffs/$name"
      same=$((same + 1))
    elif [[ $pixels =~ ^[0-9]+$ ]]; then
      echo "$name: $pixels pixels differ (see $diffs/$name)"
      differing=$((differing + 1))
    else
      die "cannot compare $name: $pixels"
    fi
  done
  rmdir "$diffs" 2>/dev/null || true
  if [ "$differing" -gt 0 ]; then
    echo "$differing of ${#names[@]} pictures differ"
    return 1
  fi
  echo "all $same pictures are identical"
}

# ------------------------------------------------------------------ shoot

# Waits until a command succeeds; false when it has not after $patience seconds.
wait_until() {
  local deadline=$((SECONDS + patience))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

program_ended() { ! running "$app"; }

program_running() {
  running "$app" || die "the program ended unasked; it wrote:
$(cat "$work/program.log")"
}

# The mapped windows right below the root, one "id title" a line.
toplevels() {
  local line
  xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) "\(.*\)": .*/\1 \2/p' |
    while IFS= read -r line; do
      xwininfo -id "${line%% *}" 2>/dev/null | grep -q 'Map State: IsViewable' && printf '%s\n' "$line"
    done || true
}

lookup_main() {
  main=$(toplevels | awk -v title="$main_title" 'substr($0, index($0, " ") + 1) == title { print $1; exit }')
}

# The main window, or the program's end (and no main window).
main_or_end() {
  main=
  running "$app" || return 0
  lookup_main
  [ -n "$main" ]
}

find_dialog() {
  program_running
  read -r dialog dialog_title < <(toplevels | grep -v "^$main " || true) || true
  [ -n "${dialog:-}" ]
}

pulse() {
  HOME=$work/sound XDG_RUNTIME_DIR=$work/sound PULSE_SERVER=unix:$work/sound.socket "$@"
}

streams() {
  pulse pactl list short sink-inputs | wc -l
}

no_streams() { [ "$(streams)" -eq 0 ]; }

music_playing() {
  program_running
  [ "$(streams)" -gt 0 ]
}

set_clock() {
  echo "$1" >"$program/clock.new"
  mv "$program/clock.new" "$program/clock"
}

# A take the X server dropped (see the top) is taken again.
take() {
  local attempt
  for attempt in 1 2 3 4 5; do
    import -silent -window "$1" "ppm:$2" 2>/dev/null && return
    [ "$attempt" -lt 5 ] && sleep 0.1
  done
  import -silent -window "$1" "ppm:$2"
}

# Takes the window's picture until $settle_takes takes in a row are the same,
# and, when a third argument is given, differ from that earlier take.
settle() {
  local window=$1 out=$2 unlike=${3:-} agreeing=0 deadline=$((SECONDS + patience))
  take "$window" "$work/take.ppm"
  while [ "$agreeing" -lt $((settle_takes - 1)) ]; do
    [ "$SECONDS" -lt "$deadline" ] || die "the picture of $(basename "$out") did not settle"
    program_running
    sleep "$settle_pause"
    take "$window" "$work/again.ppm"
    if cmp -s "$work/take.ppm" "$work/again.ppm" && { [ -z "$unlike" ] || ! cmp -s "$work/take.ppm" "$unlike"; }; then
      agreeing=$((agreeing + 1))
    else
      agreeing=0
      mv "$work/again.ppm" "$work/take.ppm"
    fi
  done
  cp "$work/take.ppm" "$work/$(basename "$out").ppm"
  # Without the file's dates, equal pictures make equal files.
  convert "$work/take.ppm" -strip -define png:exclude-chunks=date,time "$out"
  echo "  $(basename "$out")"
}

start_program() {
  local scale=$1
  wait_until no_streams || die "the previous program's music did not end"
  rm -rf "$program" "$home"
  mkdir -p "$program" "$home"
  cp "$binary" "$program/orvanta"
  cp "$module" "$program/"
  cp "${pieces[@]}" "$program/"
  python3 "$helper" people "$program/orvanta.nam"
  set_clock "$clock_start"
  local attempt
  for attempt in 1 2 3 4 5; do
    env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$home" XDG_RUNTIME_DIR="$work/runtime" LANG="$language" TZ=UTC \
      DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" PULSE_SERVER="unix:$work/sound.socket" \
      QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" \
      LD_PRELOAD="$faketime" FAKETIME_TIMESTAMP_FILE="$program/clock" FAKETIME_NO_CACHE=1 \
      "$program/orvanta" >"$work/program.log" 2>&1 9>&- &
    app=$!
    wait_until main_or_end || die "the main window did not appear"
    [ -n "$main" ] && break
    wait "$app" 2>/dev/null || true
    if ! grep -q 'could not connect to display' "$work/program.log" || [ "$attempt" -eq 5 ]; then
      die "the program ended at start; it wrote:
$(cat "$work/program.log")"
    fi
    echo "compare-screens: the X server dropped the program's connection; starting it again" >&2
  done
  grep -q libfaketime "/proc/$app/maps" || die "the program's clock could not be fixed"
  wait_until music_playing || die "the music did not start"
  python3 "$helper" wait-focus "$main" "$patience" || die "the main window did not get the keyboard focus"
}

stop_program() {
  kill -TERM "$app" 2>/dev/null || true
  if ! wait_until program_ended; then
    echo "compare-screens: the program did not end on a termination signal; killed" >&2
    kill -KILL "$app" 2>/dev/null || true
  fi
  wait "$app" 2>/dev/null || true
  app=
}

shoot_dialog() {
  local scale=$1 name=$2
  shift 2
  start_program "$scale"
  python3 "$helper" keys "$@"
  wait_until find_dialog || die "no window opened for $name"
  python3 "$helper" wait-focus "$dialog" "$patience" || die "the window for $name ($dialog_title) did not get the focus"
  settle "$dialog" "$out/x$scale-$name.png"
  stop_program
}

shoot_scale() {
  local scale=$1
  echo "scale $scale"
  start_program "$scale"
  settle "$main" "$out/x$scale-curve.png"
  set_clock "$clock_later"
  settle "$main" "$out/x$scale-curve-2s.png" "$work/x$scale-curve.png.ppm"
  stop_program

  start_program "$scale"
  python3 "$helper" keys F5
  settle "$main" "$out/x$scale-critical.png" "$work/x$scale-curve.png.ppm"
  stop_program

  shoot_dialog "$scale" people F2
  shoot_dialog "$scale" cycle F3
  shoot_dialog "$scale" help F1
  shoot_dialog "$scale" about shift+Tab shift+Tab shift+Tab space
  shoot_dialog "$scale" print ctrl+p
}

cleanup() {
  local pid
  for pid in "${app:-}" "${sound:-}" "${xvfb:-}"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  if [ -n "${work:-}" ]; then
    rm -rf "$work"
  fi
}

start_servers() {
  local number
  # A display number far above those X servers started with -displayfd take
  # (they count from 0), so that its socket file in /tmp/.X11-unix, which
  # servers of other runs may share, is ours alone.
  for number in $((500 + RANDOM % 400)) $((500 + RANDOM % 400)) $((500 + RANDOM % 400)); do
    [ -e "/tmp/.X11-unix/X$number" ] && continue
    # Writes the number once it accepts clients.
    exec 3< <(exec Xvfb ":$number" -displayfd 1 -screen 0 2400x1800x24 -dpi 96 -nolisten tcp \
      2>"$work/xvfb.log" 9>&-)
    xvfb=$!
    if read -r _ <&3 && xdpyinfo -display ":$number" >/dev/null 2>&1; then
      export DISPLAY=:$number
      break
    fi
    kill "$xvfb" 2>/dev/null || true
    xvfb=
  done
  [ -n "$xvfb" ] || die "Xvfb did not start"
  python3 "$helper" pointer 0 0

  # A sound server playing into nothing, so the music starts as on a desktop.
  mkdir -m 700 "$work/sound"
  env -i PATH="$PATH" HOME="$work/sound" XDG_RUNTIME_DIR="$work/sound" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --log-level=error \
    -L "module-null-sink sink_name=screens" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/sound.socket" >/dev/null 2>&1 9>&- &
  sound=$!
  wait_until pulse pactl info >/dev/null 2>&1 || die "the sound server did not start"
}

shoot() {
  binary=$(realpath "$1")
  out=$2
  [ -x "$binary" ] || die "no program $1"
  module=$(dirname "$binary")/liborvanta-music.so
  [ -f "$module" ] || die "no liborvanta-music.so beside $binary"
  pieces=()
  local letter folder
  for folder in "$(dirname "$binary")" "$here/../resources/music"; do
    pieces=()
    for letter in a b c d; do
      [ -f "$folder/orvanta$letter.mid" ] && pieces+=("$folder/orvanta$letter.mid")
    done
    [ ${#pieces[@]} -eq 4 ] && break
  done
  [ ${#pieces[@]} -eq 4 ] || die "the music pieces orvantaa.mid to orvantad.mid are missing"
  faketime=
  for folder in /usr/lib/*/faketime /usr/lib/faketime /usr/local/lib/faketime; do
    [ -f "$folder/libfaketimeMT.so.1" ] && faketime=$folder/libfaketimeMT.so.1 && break
  done
  [ -n "$faketime" ] || die "libfaketime is not installed (scripts/install-deps.sh installs it)"
  local tool
  for tool in Xvfb xdpyinfo xwininfo import convert pulseaudio pactl python3 flock; do
    command -v "$tool" >/dev/null || die "$tool is not installed (scripts/install-deps.sh installs it)"
  done

  # The same path every time, as the print dialog shows it; one shooting at a
  # time. The lock is held on descriptor 9, which no server nor program inherits.
  work=/tmp/orvanta-screens
  exec 9>"$work.lock"
  flock 9
  trap cleanup EXIT
  rm -rf "$work"
  mkdir -m 700 "$work" "$work/runtime"
  program=$work/program
  home=$work/home

  mkdir -p "$out"
  out=$(realpath "$out")
  start_servers
  echo "shooting $binary into $out"
  local scale
  for scale in "${scales[@]}"; do
    shoot_scale "$scale"
  done
}

case "${1:-}" in
  shoot) [ $# -eq 3 ] || usage; shoot "$2" "$3" ;;
  compare) [ $# -eq 3 ] || [ $# -eq 4 ] || usage; compare_folders "${@:2}" ;;
  *) usage ;;
esac
