#!/usr/bin/env bash
# Real-window play of board-preview: on an Xvfb display xdotool drags a real mouse along PUPPY on the
# shipped board Animals_0, pausing mid-word; the program's own script takes a screenshot while the line
# is drawn, waits for the word to be found and dumps the scene. Cell positions come from a dump the
# script writes first. Set PREVIEW_SHOT_DIR to keep the screenshots.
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
dump $work/after.json
SCRIPT

xvfb_start_app "$exe" --window 540x960 --data-dir "$work/data" --script "$work/play.txt" Animals_0
xvfb_wait_window "$work/before.json"
# PUPPY on Animals_0 (T U P / P O D / Y P A): cells 2, 1, 3, 7, 6.
read -r -a points < <(xvfb_centres "$work/before.json" "Canvas/Game/Board/Grid/grid_object[{}]" 2 1 3 7 6)
[ "${#points[@]}" -eq 10 ] || fail "could not read the cell positions"
# Hold still on the third letter so that the screenshot catches the line mid-word.
xvfb_drag 6 3 "${points[@]}"
xvfb_wait_app
grep -q '\[BoardPreview\] Found PUPPY' "$work/app.log" || fail "the log does not show PUPPY found"
grep -q '"path":"Canvas/Game/TopBar/Progress".*"text":"FOUND 1 / 2"' "$work/after.json" || fail "the dump does not show the word found"
if [ -n "${PREVIEW_SHOT_DIR:-}" ]; then
  mkdir -p "$PREVIEW_SHOT_DIR" && cp "$work/mid-drag.png" "$PREVIEW_SHOT_DIR/"
fi
echo "preview xvfb: a real mouse drag found PUPPY"
