#!/usr/bin/env bash
# The game's peak resident memory over a whole self-test run (the menu, 4×4,
# 6×6, 3×3 and daily games, the gallery, the dialogs, solves with fireworks,
# portrait and landscape), under its own virtual X screen with Mesa's
# software renderer, whose buffers count as the game's own memory there.
# Prints the figure; asserts nothing.
#
#   bench/memory.sh [path/to/varlo-quendra-15]     (default build/varlo-quendra-15)
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$(realpath "${1:-build/varlo-quendra-15}")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" xvfb-run -a -s "-screen 0 1920x1440x24" /usr/bin/time -f "%M %e" -o "$home/usage" \
  "$exe" --autotest >/dev/null 2>&1 || true
read -r peak_kb seconds <"$home/usage"
awk -v kb="$peak_kb" -v s="$seconds" 'BEGIN {
  printf "self-test run: peak resident memory %.1f MB, %.0f s\n", kb / 1024, s
}'
