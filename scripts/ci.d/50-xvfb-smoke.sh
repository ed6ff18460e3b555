#!/usr/bin/env bash
# Real-window smoke test of the engine sample (tollgrove-sample): the program opens a normal window on an
# Xvfb display, xdotool drags a real mouse across four tiles of the sample grid, and the program's own
# script checks the selected letters
# and dumps the scene. Tile positions come from a dump the script writes first, so layout changes do not
# break the test.
set -euo pipefail
: "${TG_ROOT:?}" "${TG_BUILD:?}"
source "$TG_ROOT/scripts/lib/xvfb.sh"
exe="$TG_BUILD/tollgrove-sample"
xvfb_init "xvfb smoke" 90 130

# The expected word is the first row of the sample grid.
cat >"$work/smoke.txt" <<SCRIPT
frames 5
dump $work/before.json
wait-text Canvas/Column/Selection "WORD" 20000
dump $work/after.json
SCRIPT

xvfb_start_app "$exe" --window 540x960 --data-dir "$work/data" --script "$work/smoke.txt"
xvfb_wait_window "$work/before.json"
read -r -a points < <(xvfb_centres "$work/before.json" "Canvas/Column/Grid/Tile[{}]" 0 1 2 3)
[ "${#points[@]}" -eq 8 ] || fail "could not read the tile positions"
xvfb_drag 4 0 "${points[@]}"
xvfb_wait_app
grep -q '"path":"Canvas/Column/Selection".*"text":"WORD"' "$work/after.json" || fail "the dump does not show WORD selected"
echo "xvfb smoke: a real mouse drag selected WORD"
