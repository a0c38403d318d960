#!/usr/bin/env bash
# What the real game costs when nobody touches it, and how fast it starts.
# Starts the built game with a fresh home directory under its own virtual X
# screen, reads its start-up figures (window shown, first menu frame drawn),
# lets the menu's attract loop run and measures it, then presses Enter for a
# 4×4 game, waits until its shuffle has landed and measures the processor
# time the idle game takes over 10 s. Prints figures; asserts nothing.
#
#   bench/idle.sh [path/to/varlo-quendra-15]     (default build/varlo-quendra-15)
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi

exe=$(realpath "${1:-build/varlo-quendra-15}")
home=$(mktemp -d)
# The game goes before its X server does.
trap 'kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT
log="$home/timings"

HOME="$home" XDG_DATA_HOME="$home/share" VQ_TIMINGS="$log" "$exe" --mute &
pid=$!

ticks=$(getconf CLK_TCK)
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
    printf "%-34s %6.2f %% of one core over %d s, %d frames drawn", what, 100 * cpu / s, s, f
    if (f > 0) printf ", one every %.1f ms (%.1f ms to submit, %.1f ms of processor time)", 1000 * s / f, wall, 1000 * cpu / f
    printf "\n"
  }'
}

for _ in $(seq 100); do
  grep -q '^first-frame' "$log" 2>/dev/null && break
  sleep 0.1
done
awk '$1 == "window" { printf "window shown after                 %6.0f ms\n", $2 }
     $1 == "first-frame" { printf "first menu frame drawn after       %6.0f ms\n", $2 }' "$log"

sleep 3
measure 10 "menu with the attract loop"

window=$(xdotool search --sync --pid "$pid" | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Return
sleep 6
measure 10 "4x4 game after its shuffle, idle"
