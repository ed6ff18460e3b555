#!/usr/bin/env bash
# Real-window smoke test: the program opens a normal window on an Xvfb display, xdotool drags a real
# mouse across four tiles of the sample grid, and the program's own script checks the selected letters
# and dumps the scene. Tile positions come from a dump the script writes first, so layout changes do not
# break the test.
set -euo pipefail
: "${TG_ROOT:?}" "${TG_BUILD:?}"
exe="$TG_BUILD/tollgrove-words"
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
  echo "xvfb smoke: $*" >&2
  [ -f "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log" >&2
  exit 1
}

display=""
for n in $(seq 90 130); do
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

# The expected word is the first row of the sample grid.
cat >"$work/smoke.txt" <<SCRIPT
frames 5
dump $work/before.json
wait-text Canvas/Column/Selection "WORD" 20000
dump $work/after.json
SCRIPT

# A real window: the suite's dummy video driver must not reach the program.
env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER SDL_AUDIODRIVER=dummy \
  "$exe" --window 540x960 --data-dir "$work/data" --script "$work/smoke.txt" >"$work/app.log" 2>&1 &
app_pid=$!

for _ in $(seq 200); do
  [ -s "$work/before.json" ] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended early"
  sleep 0.05
done
[ -s "$work/before.json" ] || fail "no scene dump from the program"
window=$(timeout 10 xdotool search --sync --onlyvisible --name "Tollgrove Words" | head -n 1) || true
[ -n "$window" ] || fail "no window named Tollgrove Words"

# Window coordinates (+y down) of the centres of tiles 0..3, from their world rectangles (+y up).
read -r -a points < <(python3 - "$work/before.json" <<'PY'
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1]))["objects"]}
screen_h = objects["Canvas"]["rect"][3]
out = []
for i in range(4):
    x, y, w, h = objects[f"Canvas/Column/Grid/Tile[{i}]"]["rect"]
    out += [str(round(x + w / 2)), str(round(screen_h - (y + h / 2)))]
print(" ".join(out))
PY
)
[ "${#points[@]}" -eq 8 ] || fail "could not read the tile positions"

moves=()
for ((i = 2; i < 8; i += 2)); do
  px=${points[i - 2]} py=${points[i - 1]} qx=${points[i]} qy=${points[i + 1]}
  for k in 1 2 3 4; do
    moves+=(mousemove --window "$window" $((px + (qx - px) * k / 4)) $((py + (qy - py) * k / 4)) sleep 0.03)
  done
done
xdotool mousemove --window "$window" "${points[0]}" "${points[1]}" sleep 0.1 mousedown 1 sleep 0.1 \
  "${moves[@]}" sleep 0.1 mouseup 1

status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program's script failed (exit $status)"
grep -q '"path":"Canvas/Column/Selection".*"text":"WORD"' "$work/after.json" || fail "the dump does not show WORD selected"
echo "xvfb smoke: a real mouse drag selected WORD"
