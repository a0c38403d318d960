#!/usr/bin/env bash
# The game's resident memory over a whole self-test run (the menu, 4×4,
# 6×6, 3×3 and daily games, the gallery, the dialogs, solves with fireworks,
# portrait and landscape), under its own virtual X screen with Mesa's
# software renderer, whose buffers count as the game's own memory there:
#   - the peak of the whole run;
#   - during its 6×6 game: when the settled board is shot, split into the
#     game's own memory (anonymous), the window's image that it shares with
#     the X server, and the pages of shared libraries and driver code it has
#     touched (file-backed), and the most over the game (from its start
#     through its pause, settings and statistics dialogs), which includes
#     the moments the harness writes its screenshots (an image of the
#     window and its PNG encoding: some 8 MB more for a moment);
#   - for comparison, the peak of a program that only opens a GL window
#     and draws a few frames (window_test's FrameLoop case).
# Prints the figures; asserts nothing.
#
#   bench/memory.sh [path/to/varlo-quendra-15]     (default build/varlo-quendra-15)
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$(realpath "${1:-build/varlo-quendra-15}")
window_test=$(dirname "$exe")/tests/window_test
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The game runs as a copy beside links to the data, so that its shots land
# in $work/renders (the tree's renders/ may be written by another run at the
# same time) and tell this script how far the run has come.
cp "$exe" "$work/game"
ln -s "$PWD/assets" "$work/assets"
ln -s "$PWD/shaders" "$work/shaders"
mkdir "$work/home"
HOME="$work/home" xvfb-run -a -s "-screen 0 1920x1440x24" \
  sh -c '"$1/game" --autotest >"$1/log" 2>&1 & echo $! >"$1/pid"; wait $!; echo $? >"$1/code"' sh "$work" &
runner=$!
while [ ! -s "$work/pid" ]; do sleep 0.02; done
pid=$(cat "$work/pid")
shots="$work/renders/game"
start=$(date +%s)
peak=0 board=0 board_anon=0 board_shm=0 board_file=0 game_most=0
# kB figures of /proc/<pid>/status, sampled every 50 ms.
while status=$(cat "/proc/$pid/status" 2>/dev/null); do
  read -r rss anon shm file hwm < <(awk '/^VmRSS/ {r = $2} /^RssAnon/ {a = $2} /^RssShmem/ {s = $2}
    /^RssFile/ {f = $2} /^VmHWM/ {h = $2} END {print r + 0, a + 0, s + 0, f + 0, h + 0}' <<<"$status")
  [ "$hwm" -gt "$peak" ] && peak=$hwm
  # The 6×6 game starts after the gallery's shot and ends after its
  # statistics dialog's.
  if [ -e "$shots/10_gallery.png" ] && [ ! -e "$shots/14_stats.png" ] && [ "$rss" -gt "$game_most" ]; then
    game_most=$rss
  fi
  if [ -e "$shots/11_6x6.png" ] && [ "$board" = 0 ]; then
    board=$rss board_anon=$anon board_shm=$shm board_file=$file
  fi
  sleep 0.05
done
wait "$runner" || true
seconds=$(($(date +%s) - start))
code=$(cat "$work/code" 2>/dev/null || echo "?")

awk -v peak="$peak" -v s="$seconds" -v code="$code" -v board="$board" -v anon="$board_anon" \
  -v shm="$board_shm" -v file="$board_file" -v most="$game_most" 'BEGIN {
  printf "self-test run: peak resident memory %.1f MB, %d s%s\n", peak / 1024, s,
         code == "0" ? "" : " (the self-test FAILED, exit code " code ")"
  if (board > 0)
    printf "6x6 game: %.1f MB resident with its board shown (own %.1f MB, window image shared with X %.1f MB, libraries and driver code %.1f MB), at most %.1f MB over the game\n",
           board / 1024, anon / 1024, shm / 1024, file / 1024, most / 1024
  else
    print "6x6 game: not reached"
}'
if [ -x "$window_test" ]; then
  xvfb-run -a -s "-screen 0 1920x1440x24" /usr/bin/time -f "%M" -o "$work/window" \
    "$window_test" --gtest_filter='*FrameLoop*' >/dev/null 2>&1 || true
  awk '{printf "an empty GL window (window_test FrameLoop): peak resident memory %.1f MB\n", $1 / 1024}' "$work/window"
fi
