#!/usr/bin/env bash
# Real-window play of the game: on an Xvfb display xdotool clicks a real mouse through the privacy
# policy, the main screen, the category list, the level list and the three how-to-play pages, then
# drags PUPPY on level 1 (Animals_0), pausing on its last letter. The program's own script waits for
# each screen, dumps the scene there (the shell reads the next positions from it) and, once the word is
# found, dumps it for the check: PUPPY's letters landed on the word grid. Set GAME_SHOT_DIR to keep a
# screenshot of the found word.
set -euo pipefail
: "${TG_ROOT:?}" "${TG_BUILD:?}"
source "$TG_ROOT/scripts/lib/xvfb.sh"
exe="$TG_BUILD/tollgrove-words"
xvfb_init "game xvfb" 171 210
[ -x "$exe" ] || fail "no $exe (build the tollgrove-words target)"

C=Canvas/categories/List/Viewport/Content/CategoryListItem
L=Canvas/category_levels/List/Viewport/Content/LevelListItem
cat >"$work/play.txt" <<SCRIPT
frames 5
dump $work/privacy.json
wait-text $C[0]/CategoryText "ANIMALS" 30000
wait 800
dump $work/categories.json
wait-text $L[0]/LevelText "ANIMALS - LEVEL 1" 30000
wait 800
dump $work/levels.json
wait-text Canvas/game/TopBar/LevelText "LEVEL 1" 30000
wait 800
dump $work/game.json
wait-text Canvas/game/SelectedWord/SelectedWordText "PUPPY" 30000
wait-text Canvas/game/SelectedWord/SelectedWordText "" 30000
wait 1500
dump $work/after.json
screenshot $work/found.png
SCRIPT

# The centre of an object in window coordinates once its screen is in view: screens slide along x, so
# the object's place is read relative to its screen (the path's first two names).
centre() {
  python3 - "$1" "$2" <<'PY'
import json, sys
dump, path = sys.argv[1], sys.argv[2]
objects = {o["path"]: o for o in json.load(open(dump))["objects"]}
screen = objects["/".join(path.split("/")[:2])]["rect"]
x, y, w, h = objects[path]["rect"]
print(round(x - screen[0] + w / 2), round(objects["Canvas"]["rect"][3] - (y + h / 2)))
PY
}
click() {
  read -r x y < <(centre "$1" "$2")
  xdotool mousemove --window "$window" "$x" "$y" sleep 0.1 click 1 sleep 0.9
}

xvfb_start_app "$exe" --window 540x960 --data-dir "$work/data" --script "$work/play.txt"
xvfb_wait_window "$work/privacy.json"
click "$work/privacy.json" Canvas/privacypolicy/AcceptButton
click "$work/privacy.json" Canvas/main/CategoriesButton
xvfb_wait_dump "$work/categories.json"
click "$work/categories.json" "$C[0]"
xvfb_wait_dump "$work/levels.json"
click "$work/levels.json" "$L[0]"
# The first level starts after the how-to-play pages, a tap on each.
for _ in 1 2 3; do click "$work/levels.json" Canvas/onboarding; done
xvfb_wait_dump "$work/game.json"
# PUPPY on Animals_0 (T U P / P O D / Y P A): cells 2, 1, 3, 7, 6.
read -r -a points < <(xvfb_centres "$work/game.json" "Canvas/game/Board/Grid/grid_object[{}]" 2 1 3 7 6)
[ "${#points[@]}" -eq 10 ] || fail "could not read the tile positions"
xvfb_drag 4 5 "${points[@]}"
xvfb_wait_app
python3 - "$work/after.json" <<'PY' || fail "PUPPY is not in the word grid"
import json, sys
objects = {o["path"]: o for o in json.load(open(sys.argv[1]))["objects"]}
# A found word's tiles stay where they landed, over the word's slots, in the screen's flight layer.
tile = "Canvas/game/Animation/LetterTile[{}]/Letter"
letters = "".join(objects[tile.format(i)]["text"] for i in range(5) if tile.format(i) in objects)
sys.exit(0 if letters == "PUPPY" else 1)
PY
if [ -n "${GAME_SHOT_DIR:-}" ]; then mkdir -p "$GAME_SHOT_DIR" && cp "$work/found.png" "$GAME_SHOT_DIR/"; fi
echo "game xvfb: a real mouse went through the menus and found PUPPY on level 1"
