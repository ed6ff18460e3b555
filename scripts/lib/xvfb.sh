# Shared steps of the real-window tests: an Xvfb display, a program in a real window driven by its own
# script, positions read from the scene dump, and a real mouse drag through xdotool.
# Source it, then call xvfb_init LABEL FIRST_DISPLAY LAST_DISPLAY.

xvfb_init() {
  xvfb_label=$1
  work=$(mktemp -d)
  xvfb_pid=""
  app_pid=""
  trap xvfb_cleanup EXIT
  local display="" n
  for n in $(seq "$2" "$3"); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || fail "no free X display number"
  Xvfb "$display" -screen 0 1024x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$display"
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.05
  done
  fail "Xvfb did not answer"
}

xvfb_cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}

fail() {
  echo "$xvfb_label: $*" >&2
  [ -f "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log" >&2
  exit 1
}

# xvfb_start_app PROGRAM ARGS...: a real window (the suite's dummy video driver must not reach it).
xvfb_start_app() {
  env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER SDL_AUDIODRIVER=dummy "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
}

# xvfb_wait_dump DUMP: waits (10 s at most) for the program's script to write that scene dump.
xvfb_wait_dump() {
  for _ in $(seq 200); do
    [ -s "$1" ] && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before it wrote $(basename "$1")"
    sleep 0.05
  done
  fail "no scene dump $(basename "$1") from the program"
}

# xvfb_wait_window DUMP: waits for the program's first dump, then sets `window` to its window id.
xvfb_wait_window() {
  xvfb_wait_dump "$1"
  window=$(timeout 10 xdotool search --sync --onlyvisible --name "Tollgrove Words" | head -n 1) || true
  [ -n "$window" ] || fail "no window named Tollgrove Words"
}

# xvfb_centres DUMP PATH_WITH_{} INDEX...: window coordinates (+y down) of the objects' centres, from
# their world rectangles (+y up) in the dump; prints "x y x y ...".
xvfb_centres() {
  python3 - "$@" <<'PY'
import json, sys
dump, pattern, indexes = sys.argv[1], sys.argv[2], sys.argv[3:]
objects = {o["path"]: o for o in json.load(open(dump))["objects"]}
screen_h = objects["Canvas"]["rect"][3]
out = []
for i in indexes:
    x, y, w, h = objects[pattern.replace("{}", i)]["rect"]
    out += [str(round(x + w / 2)), str(round(screen_h - (y + h / 2)))]
print(" ".join(out))
PY
}

# xvfb_drag STEPS PAUSE_AFTER X Y X Y ...: mouse down on the first point, STEPS moves towards each next
# point, a one-second pause on point number PAUSE_AFTER (0: none), mouse up on the last.
xvfb_drag() {
  local steps=$1 pause=$2
  shift 2
  local points=("$@") moves=() i k
  for ((i = 2; i < ${#points[@]}; i += 2)); do
    local px=${points[i - 2]} py=${points[i - 1]} qx=${points[i]} qy=${points[i + 1]}
    for ((k = 1; k <= steps; k++)); do
      moves+=(mousemove --window "$window" $((px + (qx - px) * k / steps)) $((py + (qy - py) * k / steps)) sleep 0.03)
    done
    [ "$pause" -gt 0 ] && [ "$i" -eq $((2 * (pause - 1))) ] && moves+=(sleep 1.0)
  done
  xdotool mousemove --window "$window" "${points[0]}" "${points[1]}" sleep 0.1 mousedown 1 sleep 0.1 \
    "${moves[@]}" sleep 0.1 mouseup 1
}

# xvfb_wait_app: waits for the program and fails unless its script passed.
xvfb_wait_app() {
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "the program's script failed (exit $status)"
}
