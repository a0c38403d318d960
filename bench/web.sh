#!/usr/bin/env bash
# The web version against the desktop program, on this machine in one run,
# both drawing through software renderers (the page through Chromium's
# SwiftShader, the desktop program through Mesa's llvmpipe under a virtual X
# screen), both at 720 × 1280:
#   - the first menu frame (the median of three starts): the desktop
#     program's time from its exec; the page's from navigation start
#     (download and compilation included) and from its script's arrival;
#   - one frame of a 4×4 game whose tiles slide all the time: its wall time
#     (the whole cost) and the time the program takes to draw it, and the
#     frames an untouched game draws in 10 s;
#   - the self-test's wall time per frame, every frame drawn in full, the
#     same frames on both sides;
#   - what the page downloads: game.wasm as built and gzipped, the bytes
#     until its first menu frame, and in all.
# Prints the figures; asserts nothing.
#
#   bench/web.sh      after tools/run-web --build and a desktop build in build/
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1920x1440x24" "$0" "$@"
fi

exe=$(realpath build/varlo-quendra-15)
dist=build-web/dist
[[ -x "$exe" && -f "$dist/game.wasm" ]] || { echo "web.sh: build build/ and run tools/run-web --build first" >&2; exit 1; }
[[ -d tools/web/node_modules/playwright-core ]] ||
  (cd tools/web && npm install --no-package-lock --no-audit --no-fund --silent)
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT
pid=

# The desktop program: three start-ups (the median of their first menu
# frames), then in the last a 4×4 game's slides and its idle frames.
log="$home/timings"
firsts=()
for start in 1 2 3; do
  rm -f "$log"
  # The game stamps its first frame with the wall clock: counted from the
  # moment just before exec.
  HOME="$home" XDG_DATA_HOME="$home/share" VQ_TIMINGS="$log" \
    bash -c 'date +%s%3N >"$0"; exec "$@"' "$home/exec" "$exe" --mute 2>/dev/null &
  pid=$!
  until grep -q '^first-frame' "$log" 2>/dev/null; do sleep 0.1; done
  firsts+=("$(awk -v from="$(cat "$home/exec")" '$1 == "first-frame" { print $2 - from }' "$log")")
  [[ $start -eq 3 ]] && break
  kill "$pid" && wait "$pid" 2>/dev/null || true
done
desktop_first=$(printf '%s\n' "${firsts[@]}" | sort -n | sed -n 2p)
sleep 3
window=$(xdotool search --sync --pid "$pid" | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" Return
sleep 6  # the shuffle lands
keys=(Left Up Right Down)
before=$(wc -l <"$log")
started=$(date +%s%N)
for i in $(seq 0 39); do
  xdotool key --window "$window" "${keys[i % 4]}"
  sleep 0.1
done
took_ms=$((($(date +%s%N) - started) / 1000000))
slides=$(tail -n +"$((before + 1))" "$log" | awk '$1 == "frame" { print $2 }' | sort -n)
desktop_slides=$(wc -l <<<"$slides")
desktop_slide_draw=$(awk '{ a[NR] = $1 } END { print a[int(NR / 2) + 1] }' <<<"$slides")
desktop_slide=$(awk -v ms="$took_ms" -v n="$desktop_slides" 'BEGIN { printf "%.1f", ms / n }')
sleep 1
before=$(wc -l <"$log")
sleep 10
desktop_idle=$(($(wc -l <"$log") - before))
kill "$pid" && wait "$pid" 2>/dev/null || true
pid=

# The desktop self-test, timed per frame.
rm -f "$log"
started=$(date +%s%N)
HOME="$home" XDG_DATA_HOME="$home/share" VQ_TIMINGS="$log" "$exe" --autotest --seed=15 >/dev/null 2>&1
desktop_selftest=$(awk -v ns=$(($(date +%s%N) - started)) '$1 == "frame" { n++ } END { printf "%.1f", ns / 1e6 / (n + 1) }' "$log")

# The page.
declare -A web
while read -r name value; do web[$name]=$value; done < <(node bench/web.mjs "$dist" "$(command -v chromium)")

awk -v df="$desktop_first" -v wf="${web[first-frame-ms]}" -v wm="${web[first-frame-main-ms]}" \
    -v ds="$desktop_slide" -v dn="$desktop_slides" -v ws="${web[slide-ms-per-frame]}" -v wn="${web[slide-frames]}" \
    -v dd="$desktop_slide_draw" -v wd="${web[slide-draw-ms]}" \
    -v di="$desktop_idle" -v wi="${web[idle-frames]}" \
    -v dt="$desktop_selftest" -v wt="${web[selftest-frame-ms]}" \
    -v wb="${web[wasm-bytes]}" -v wg="${web[wasm-gzip-bytes]}" -v fb="${web[first-frame-bytes]}" -v tb="${web[total-bytes]}" 'BEGIN {
  printf "%-44s %10s %10s %8s\n", "", "desktop", "page", "page/desk"
  printf "%-44s %8.0f ms %8.0f ms %8.2f\n", "first menu frame (page: from navigation)", df, wf, wf / df
  printf "%-44s %10s %8.0f ms %8.2f\n", "first menu frame (page: from its script)", "", wm, wm / df
  printf "%-44s %7.1f ms %7.1f ms %8.2f\n", "4x4 game frame while sliding (wall time)", ds, ws, ws / ds
  printf "%-44s %7.2f ms %7.2f ms %8.2f\n", "  its drawing, median (page: GPU apart)", dd, wd, wd / dd
  printf "%-44s %10d %10d\n", "  (frames over the 4 s of sliding)", dn, wn
  printf "%-44s %10d %10d\n", "frames drawn by an idle 4x4 game in 10 s", di, wi
  printf "%-44s %7.1f ms %7.1f ms %8.2f\n", "self-test wall time per frame (GPU included)", dt, wt, wt / dt
  printf "game.wasm: %.2f MB, %.2f MB gzipped\n", wb / 1e6, wg / 1e6
  printf "transferred: %.2f MB until the first menu frame, %.2f MB in all\n", fb / 1e6, tb / 1e6
}'
