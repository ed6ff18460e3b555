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
echo "content: $(ls "$boards" | wc -l) board files agree with the levels file and the catalogue"
