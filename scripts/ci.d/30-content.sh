#!/usr/bin/env bash
# The shipped content: the catalogue agrees with the levels file, every level has its board file, the
# board files are exactly what the generator makes from the levels file, and every one is playable.
set -euo pipefail
root=${TG_ROOT:-$(cd "$(dirname "$0")/../.." && pwd)}
build=${TG_BUILD:-$root/build/test}
wordboard="$build/tools/wordboard/wordboard"
levels="$root/content/levels.txt"
boards="$root/Resources/WordGameBoardFiles"

python3 "$root/content/check_content.py" "$levels" "$root/Resources/catalogue.json"

missing=0
while IFS= read -r id; do
  file="$boards/$id"
  if [ ! -f "$file" ]; then
    echo "$id: no board file $file"; missing=1
  elif [ "$(cut -d, -f1 "$file")" != "$id" ]; then
    echo "$file: the board id inside is not $id"; missing=1
  fi
done < <(grep -v '^[[:space:]]*\(#\|$\)' "$levels" | cut -d: -f1 | tr -d ' ')
[ "$missing" -eq 0 ]

"$wordboard" check "$boards"

# The committed files must be what the levels file makes (stale boards would not match their words).
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$wordboard" build "$levels" --out "$fresh" --seed 1 --jobs 2
diff -r "$fresh" "$boards"
work=$(mktemp -d)
trap 'rm -rf "$fresh" "$work"' EXIT

# A second, plain model of the generator makes the same boards from the same seed, cell for cell.
python3 "$root/tests/game/Board/generator_reference.py" "$levels" 1 | sort > "$work/reference.txt"
for f in "$boards"/*; do cat "$f"; done | sort > "$work/shipped.txt"
diff "$work/reference.txt" "$work/shipped.txt" || { echo "the reference model disagrees with the board files"; exit 1; }

# The tool on bad input: exit status 2, the file and line named, nothing written, an existing board
# file left as it was; and check rejects a board whose words cannot be traced.
scratch="$work/scratch"
mkdir -p "$scratch/out"
printf 'Keep_0: CAT DOG EMU\n' > "$scratch/good.txt"
"$wordboard" build "$scratch/good.txt" --out "$scratch/out" --seed 1 2>/dev/null
before=$(cat "$scratch/out/Keep_0")
printf '# comment\n\nKeep_0: CAT DOG EMU\nBad_0: CAT CAT\n' > "$scratch/bad.txt"
set +e
"$wordboard" build "$scratch/bad.txt" --out "$scratch/out" --seed 2 2> "$scratch/err"
status=$?
set -e
[ "$status" -eq 2 ] || { echo "wordboard build: bad input gave status $status, not 2"; exit 1; }
grep -q "bad.txt:4: the word \"CAT\" is repeated" "$scratch/err" || { cat "$scratch/err"; exit 1; }
[ "$(cat "$scratch/out/Keep_0")" = "$before" ] || { echo "wordboard build: a bad levels file changed a board file"; exit 1; }
[ "$(ls -A "$scratch/out")" = "Keep_0" ] || { echo "wordboard build: stray files written"; exit 1; }
printf 'X_0,3,AC_BDEFGHI,11A11B11C11D11E11F11G11H11I\n' > "$scratch/untraceable"
if "$wordboard" check "$scratch/untraceable" 2>/dev/null >/dev/null; then
  echo "wordboard check: accepted a board whose words cannot be traced"; exit 1
fi
[ "$("$wordboard" generate --seed 1 --id Keep_0 CAT DOG EMU)" = "$before" ] || {
  echo "wordboard generate and build disagree for the same seed"; exit 1; }
echo "content: $(ls "$boards" | wc -l) board files agree with the levels file and the catalogue"
