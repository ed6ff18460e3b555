#!/usr/bin/env bash
# Real-window play of board-preview: on an Xvfb display xdotool drags a real mouse along PUPPY on the
# shipped board Animals_0, pausing mid-word; the program's own script takes a screenshot while the line
# is drawn, waits for the word to be found and dumps the scene. Cell positions come from a dump the
# script writes first. Set PREVIEW_SHOT_DIR to keep the screenshots.
set -euo pipefail
: "${TG_ROOT:?}" "${TG_BUILD:?}"
exe="$TG_BUILD/board-preview"
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "preview xvfb: $*" >&2
  [ -f "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log" >&2
  exit 1
}
[ -x "$exe" ] || fail "no $exe (build the board-preview target)"

display=""
for n in $(seq 131 170); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free X display number"
Xvfb "$display" -screen 0 1024x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.05
done

cat >"$work/play.txt" <<SCRIPT
frames 5
dump $work/before.json
wait-text Canvas/Game/Selection "PUP" 20000
frames 3
screenshot $work/mid-drag.png
wait-text Canvas/Game/Progress "FOUND 1 / 2" 20000
dump $work/after.json
SCRIPT

# A real window: the suite's dummy video driver must not reach the program.
env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER SDL_AUDIODRIVER=dummy \
  "$exe" --window 540x960 --data-dir "$work/data" --script "$work/play.txt" Animals_0 >"$work/app.log" 2>&1 &
app_pid=$!

for _ in $(seq 200); do
  [ -s "$work/before.json" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
  sleep 0.05
done
[ -s "$work/before.json" ] || fail "no scene dump from the program"
window=$(timeout 10 xdotool search --sync --onlyvisible --name "Tollgrove Words" | head -n 1) || true
[ -n "$window" ] || fail "no window named Tollgrove Words"

# PUPPY on Animals_0 (T U P / P O D / Y P A): cells 2, 1, 3, 7, 6. Window coordinates (+y down) of
# their centres, from the cells' world rectangles (+y up).
read -r -a points < <(python3 - "$work/before.json" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1]))["objects"]}
screen_h = objects["Canvas"]["rect"][3]
out = []
for i in (2, 1, 3, 7, 6):
    x, y, w, h = objects[f"Canvas/Game/Board/Grid/grid_object[{i}]"]["rect"]
    out += [str(round(x + w / 2)), str(round(screen_h - (y + h / 2)))]
print(" ".join(out))
PY
)
[ "${#points[@]}" -eq 10 ] || fail "could not read the cell positions"

moves=()
for ((i = 2; i < 10; i += 2)); do
  px=${points[i - 2]} py=${points[i - 1]} qx=${points[i]} qy=${points[i + 1]}
  for k in 1 2 3 4 5 6; do
    moves+=(mousemove --window "$window" $((px + (qx - px) * k / 6)) $((py + (qy - py) * k / 6)) sleep 0.03)
  done
  # Hold still on the third letter so that the screenshot catches the line mid-word.
  [ "$i" -eq 4 ] && moves+=(sleep 1.0)
done
xdotool mousemove --window "$window" "${points[0]}" "${points[1]}" sleep 0.1 mousedown 1 sleep 0.1 \
  "${moves[@]}" sleep 0.1 mouseup 1

status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program's script failed (exit $status)"
grep -q '\[BoardPreview\] Found PUPPY' "$work/app.log" || fail "the log does not show PUPPY found"
grep -q '"path":"Canvas/Game/Progress".*"text":"FOUND 1 / 2"' "$work/after.json" || fail "the dump does not show the word found"
if [ -n "${PREVIEW_SHOT_DIR:-}" ]; then
  mkdir -p "$PREVIEW_SHOT_DIR" && cp "$work/mid-drag.png" "$PREVIEW_SHOT_DIR/"
fi
echo "preview xvfb: a real mouse drag found PUPPY"
