#!/usr/bin/env bash
# Real-window play of board-preview: on an Xvfb display xdotool drags a real mouse along PUPPY on the
# shipped board Animals_0, pausing mid-word; the program's own script takes a screenshot while the line
# is drawn, waits for the word to be found and dumps the scene. Cell positions come from a dump the
# script writes first. Then the window is resized to landscape and the dump must show every tile in its
# cell or on its slot, inside the window, and the board clear of the word grid. Set PREVIEW_SHOT_DIR to
# keep the screenshots.
set -euo pipefail
: "${TG_ROOT:?}" "${TG_BUILD:?}"
source "$TG_ROOT/scripts/lib/xvfb.sh"
exe="$TG_BUILD/board-preview"
xvfb_init "preview xvfb" 131 170
[ -x "$exe" ] || fail "no $exe (build the board-preview target)"

cat >"$work/play.txt" <<SCRIPT
frames 5
dump $work/before.json
wait-text Canvas/Game/SelectedWord/SelectedWordText "PUP" 20000
frames 3
screenshot $work/mid-drag.png
wait-text Canvas/Game/TopBar/Progress "FOUND 1 / 2" 20000
wait 2500
dump $work/after.json
screenshot $work/resized.png
SCRIPT

xvfb_start_app "$exe" --window 540x960 --data-dir "$work/data" --script "$work/play.txt" Animals_0
xvfb_wait_window "$work/before.json"
# PUPPY on Animals_0 (T U P / P O D / Y P A): cells 2, 1, 3, 7, 6.
read -r -a points < <(xvfb_centres "$work/before.json" "Canvas/Game/Board/Grid/grid_object[{}]" 2 1 3 7 6)
[ "${#points[@]}" -eq 10 ] || fail "could not read the cell positions"
# Hold still on the third letter so that the screenshot catches the line mid-word.
xvfb_drag 6 3 "${points[@]}"
# Once the word is found, the window turns landscape: everything must be laid out again.
sleep 0.3
xdotool windowsize "$window" 800 600
xvfb_wait_app
grep -q '\[BoardPreview\] Found PUPPY' "$work/app.log" || fail "the log does not show PUPPY found"
grep -q '"path":"Canvas/Game/TopBar/Progress".*"text":"FOUND 1 / 2"' "$work/after.json" ||
  fail "the dump does not show the word found"
python3 - "$work/after.json" <<'PY' || fail "the resized window is not laid out again"
import json, re, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1]))["objects"]}
width, height = objects["Canvas"]["rect"][2:]
assert (width, height) == (800, 600), "the window was not resized: %s x %s" % (width, height)
rect = lambda path: objects[path]["rect"]
same = lambda a, b: all(abs(x - y) <= 1.0 for x, y in zip(a, b))
slots = [o["rect"] for p, o in objects.items() if o["active"] and re.search(r"/Words/tile_row(\[\d+\])?/Slot", p)]
errors = []
for path, o in objects.items():
    if not o["active"] or not re.search(r"/LetterTile(\[\d+\])?$", path):
        continue
    x, y, w, h = o["rect"]
    if x < -1 or y < -1 or x + w > width + 1 or y + h > height + 1:
        errors.append("%s is outside the window" % path)
    cell = path.rsplit("/", 1)[0]
    if "/Board/Grid/" in path and not same(o["rect"], rect(cell)):
        errors.append("%s is not in its cell" % path)
    if "/Animation/" in path and not any(same(o["rect"], s) for s in slots):
        errors.append("%s is not on a slot" % path)
# Upright the board sits below the word grid, turned beside it: either way the two never overlap.
board, grid = rect("Canvas/Game/Board"), rect("Canvas/Game/WordGrid")
apart = lambda a, b: (a[0] + a[2] <= b[0] + 1 or b[0] + b[2] <= a[0] + 1 or
                      a[1] + a[3] <= b[1] + 1 or b[1] + b[3] <= a[1] + 1)
if not apart(board, grid):
    errors.append("the board reaches into the word grid: %s and %s" % (board, grid))
print("\n".join(errors)) if errors else None
sys.exit(1 if errors else 0)
PY
if [ -n "${PREVIEW_SHOT_DIR:-}" ]; then
  mkdir -p "$PREVIEW_SHOT_DIR" && cp "$work/mid-drag.png" "$work/resized.png" "$PREVIEW_SHOT_DIR/"
fi
echo "preview xvfb: a real mouse drag found PUPPY, and the window resized to 800 x 600 was laid out again"
