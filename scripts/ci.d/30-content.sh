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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The pipeline run again from the word data makes exactly the committed files.
python3 "$root/content/compose_levels.py" --out "$work/again"
for f in content/levels.txt Resources/catalogue.json Resources/meanings.txt; do
  cmp -s "$work/again/$f" "$root/$f" || { diff "$work/again/$f" "$root/$f" | head -n 5; echo "$f: not what content/compose_levels.py makes"; exit 1; }
done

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
fresh="$work/fresh"
"$wordboard" build "$levels" --out "$fresh" --seed 1 --jobs 2
diff -r "$fresh" "$boards"

# A second, plain model of the generator makes the same boards from the same seed, cell for cell; it is
# slow, so it rebuilds the representative sample (content/sample.py) rather than every board.
python3 "$root/content/sample.py" "$root/Resources/catalogue.json" > "$work/sample.txt"
grep -E "^($(paste -sd'|' "$work/sample.txt")):" "$levels" > "$work/sample-levels.txt"
python3 "$root/tests/game/Board/generator_reference.py" "$work/sample-levels.txt" 1 | sort > "$work/reference.txt"
while IFS= read -r id; do cat "$boards/$id"; done < "$work/sample.txt" | sort > "$work/shipped.txt"
diff "$work/reference.txt" "$work/shipped.txt" || { echo "the reference model disagrees with the board files"; exit 1; }

# The pipeline on bad input: one line naming the word or category and the rule, and nothing written.
pipeline_refuses() {  # THEMES_LINE EXPECTED_MESSAGE
  printf '%s\n' "$1" > "$work/themes.txt"
  if python3 "$root/content/compose_levels.py" --themes "$work/themes.txt" --out "$work/refused" 2> "$work/err"; then
    echo "compose_levels.py accepted: $1"; exit 1
  fi
  [ "$(wc -l < "$work/err")" -eq 1 ] && grep -qF "$2" "$work/err" || { cat "$work/err"; echo "expected: $2"; exit 1; }
  [ ! -e "$work/refused" ] || { echo "compose_levels.py wrote files for: $1"; exit 1; }
}
pipeline_refuses 'Birds | birds | bird.1 | add=CAFÉ' 'the word "CAFÉ" of category Birds: it has letters outside A-Z'
pipeline_refuses 'Birds | birds | bird.1 | add=BIRD"S' 'the word "BIRD"S" of category Birds: it contains a quote or a backslash'
pipeline_refuses "Birds | birds | bird.1 | add=$(printf 'A%.0s' $(seq 37))" 'it is longer than a 6x6 board'
pipeline_refuses 'Tiny | birds | wren.1' 'category Tiny: the pool of 0 words cannot fill a 3x3 level'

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
