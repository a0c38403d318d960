#!/usr/bin/env bash
# What the real game costs when nobody touches it, and how fast it starts.
# Starts the built game with a fresh home directory under its own virtual X
# screen, twice: cold (nothing cached: no compiled shaders in the home
# directory and, where this user may drop them, none of its files in the
# system's page cache) and then warm (the same home, files cached). For each
# it prints how long after the program was started its window was shown and
# its first menu frame was on screen. It then lets the warm run's menu with
# its attract loop go on and measures it, minimises the window (under a
# window manager, when openbox is installed) and counts the frames drawn
# meanwhile, and presses Enter for a 4×4 game, waits until its shuffle has
# landed and measures the processor time the idle game takes over 10 s,
# then over 10 s of play: an arrow key every 0.4 s, Left and Right in turn,
# so that a tile slides to and fro (the frames a second and the processor
# time each tell how smooth and how dear a slide is). Prints figures;
# asserts nothing.
#
#   bench/idle.sh [path/to/varlo-quendra-15]     (default build/varlo-quendra-15)
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

exe=$(realpath "${1:-build/varlo-quendra-15}")
home=$(mktemp -d)
pid=""
wm=""
# The game goes before its X server does.
trap 'kill $pid $wm 2>/dev/null; wait $pid $wm 2>/dev/null; rm -rf "$home"' EXIT
log="$home/timings"
stamp="$home/started"

# Starts the game; the wall-clock time is noted just before the program
# replaces the shell, so that every figure counts from there.
start() {
  rm -f "$log"
  HOME="$home" XDG_DATA_HOME="$home/share" VQ_TIMINGS="$log" \
    bash -c 'date +%s%3N >"$0"; exec "$@"' "$stamp" "$exe" --mute &
  pid=$!
  for _ in $(seq 200); do
    grep -q '^first-frame' "$log" 2>/dev/null && break
    sleep 0.05
  done
  awk -v from="$(cat "$stamp")" -v how="$1" '
    $1 == "window" { printf "%-5s window shown after               %6.0f ms from exec\n", how, $2 - from }
    $1 == "first-frame" { printf "%-5s first menu frame on screen after %6.0f ms from exec\n", how, $2 - from }' "$log"
}

stop() {
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

ticks=$(getconf CLK_TCK)
# Processor time of every thread of the game so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# Processor use over a span, as a share of one core, and the frames drawn meanwhile.
measure() {
  local seconds=$1 what=$2
  local before after frames_before frames_after
  before=$(cpu_ticks)
  frames_before=$(grep -c '^frame' "$log" || true)
  sleep "$seconds"
  after=$(cpu_ticks)
  frames_after=$(grep -c '^frame' "$log" || true)
  local frames=$((frames_after - frames_before))
  # The wall time the drawing of those frames took, from the game's own log.
  local wall
  wall=$(awk -v from="$frames_before" -v to="$frames_after" '/^frame/ { n++; if (n > from && n <= to) sum += $2 }
                                                              END { print (to > from) ? sum / (to - from) : 0 }' "$log")
  awk -v t=$((after - before)) -v hz="$ticks" -v s="$seconds" -v f="$frames" -v what="$what" -v wall="$wall" 'BEGIN {
    cpu = t / hz
    printf "%-34s %6.2f %% of one core over %d s, %d frames drawn (%.1f a second)", what, 100 * cpu / s, s, f, f / s
    if (f > 0) printf ", one every %.1f ms (%.1f ms to submit, %.1f ms of processor time)", 1000 * s / f, wall, 1000 * cpu / f
    printf "\n"
  }'
}

# Cold: a fresh home has no compiled shaders; the page cache goes too where
# this user may drop it.
sync
if ! { echo 3 >/proc/sys/vm/drop_caches; } 2>/dev/null; then
  echo "(the page cache could not be dropped: the cold start-up has the game's files cached)"
fi
start cold
stop
start warm

sleep 3
measure 10 "menu with the attract loop"

window=$(xdotool search --sync --pid "$pid" | head -1)
if command -v openbox >/dev/null; then
  # Minimising takes a window manager; one started now takes the window over.
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  xdotool windowminimize --sync "$window"
  sleep 1
  measure 5 "menu minimised"
  xdotool windowmap --sync "$window" 2>/dev/null || true
  sleep 1
else
  echo "(openbox is not installed: no window manager to minimise the window)"
fi

xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Return
sleep 6
measure 10 "4x4 game after its shuffle, idle"

# Left and Right in turn: one of them always slides a tile, the next slides it back.
(
  for _ in $(seq 25); do
    for key in Left Right; do
      xdotool key --window "$window" "$key"
      sleep 0.4
    done
  done
) &
keys=$!
measure 10 "4x4 game, a slide every 0.4 s"
kill "$keys" 2>/dev/null || true
wait "$keys" 2>/dev/null || true
