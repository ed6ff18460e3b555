#!/usr/bin/env bash
# The cost of a program in a real window, in CPU time of its process (all its threads, from
# /proc/PID/stat): over IDLE_SECONDS with nothing happening, then over DRAG_SECONDS while xdotool drags a
# real mouse back and forth over its letter tiles. Runs on its own Xvfb display; the program's sound goes
# to SDL's dummy driver. Prints one line per subject: idle and dragging, in % of one core.
# Usage: bash bench/idle/idle.sh [BUILD_DIR]   (IDLE_SECONDS, DRAG_SECONDS, SETTLE_SECONDS override)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${TG_BUILD:-$root/build/dev}}
idle_seconds=${IDLE_SECONDS:-10}
drag_seconds=${DRAG_SECONDS:-10}
settle_seconds=${SETTLE_SECONDS:-2}
source "$root/scripts/lib/xvfb.sh"
xvfb_init "idle bench" 171 210
ticks=$(getconf CLK_TCK)

# CPU seconds used so far by the program (user + system, every thread).
cpu_seconds() {
  local stat
  stat=$(cat "/proc/$app_pid/stat") || fail "the program ended early"
  # Fields after the command name, which is in parentheses and may hold blanks.
  read -r -a fields <<<"${stat##*) }"
  awk -v u="${fields[11]}" -v s="${fields[12]}" -v t="$ticks" 'BEGIN { printf "%.3f", (u + s) / t }'
}

now() { date +%s.%N; }

calc() { awk "BEGIN { printf \"%.2f\", $1 }"; }

# measure NAME POINTS PROGRAM ARGS...: POINTS is "PATTERN INDEX..." (centres of those objects, read from
# the program's dump) or "at X Y X Y..." (window pixels).
measure() {
  local name=$1 drag=$2
  shift 2
  rm -f "$work/cells.json"
  cat >"$work/run.txt" <<SCRIPT
frames 3
dump $work/cells.json
wait 3600000
SCRIPT
  xvfb_start_app "$@" --window 540x960 --data-dir "$work/data-$name" --script "$work/run.txt"
  xvfb_wait_window "$work/cells.json"
  # shellcheck disable=SC2086
  if [ "${drag%% *}" = at ]; then
    read -r -a points <<<"${drag#at }"
  else
    read -r -a points < <(xvfb_centres "$work/cells.json" $drag)
  fi
  [ "${#points[@]}" -ge 4 ] || fail "$name: could not read the drag positions"
  sleep "$settle_seconds"

  local c0 t0 c1 t1 c2 t2 end
  c0=$(cpu_seconds) t0=$(now)
  sleep "$idle_seconds"
  c1=$(cpu_seconds) t1=$(now)
  end=$(calc "$t1 + $drag_seconds")
  while [ "$(calc "$(now) < $end")" = 1.00 ]; do
    xvfb_drag 6 0 "${points[@]}"
  done
  c2=$(cpu_seconds) t2=$(now)
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  printf '%-26s idle %7s %% of one core over %5s s    dragging %7s %% over %5s s\n' "$name" \
    "$(calc "100 * ($c1 - $c0) / ($t1 - $t0)")" "$(calc "$t1 - $t0")" \
    "$(calc "100 * ($c2 - $c1) / ($t2 - $t1)")" "$(calc "$t2 - $t1")"
}

[ -x "$build/board-preview" ] || fail "no $build/board-preview (build the board-preview target)"
# Cells of Animals_0 (T U P / P O D / Y P A) that spell no word (T U O P), so the board stays as it is.
measure "board-preview Animals_0" "Canvas/Game/Board/Grid/grid_object[{}] 0 1 4 3" "$build/board-preview" Animals_0

# True when the program shows the engine's sample scene.
shows_sample() {
  printf 'frames 1\nexpect-active Canvas/Column/Grid/Tile[0] true\n' >"$work/probe.txt"
  "$1" --headless --fixed-step 16 --data-dir "$work/probe-$(basename "$1")" --script "$work/probe.txt" >/dev/null 2>&1
}
for program in "$build/tollgrove-sample" "$build/tollgrove-words"; do
  [ -x "$program" ] || continue
  if shows_sample "$program"; then
    measure "sample scene" "Canvas/Column/Grid/Tile[{}] 0 5 10 15 14" "$program"
    break
  fi
done
# The game itself, on the screen it opens with: a drag down the middle of the window.
if [ -x "$build/tollgrove-words" ] && ! shows_sample "$build/tollgrove-words"; then
  measure "tollgrove-words (start)" "at 270 300 270 500 270 700" "$build/tollgrove-words"
fi
