#!/usr/bin/env bash
# check.sh STAGE CASES TREE: builds TREE from CASES, one tree per row, and checks the stage's verdict.
set -euo pipefail
stage=$1 cases=$2 tree=$3
failures=0
row=0
while read -r file include verdict; do
  [ -z "$file" ] || [ "${file:0:1}" = "#" ] && continue
  row=$((row + 1))
  dir="$tree/$row"
  rm -rf "$dir"
  mkdir -p "$dir/$(dirname "$file")"
  case "$include" in
    "<"*) echo "#include $include" >"$dir/$file" ;;
    *) echo "#include \"$include\"" >"$dir/$file" ;;
  esac
  status=0
  out=$(TG_ROOT="$dir" bash "$stage" 2>&1) || status=$?
  if [ "$verdict" = ok ] && [ $status -ne 0 ]; then
    echo "FAIL: $file including $include was refused: $out"
    failures=$((failures + 1))
  elif [ "$verdict" = bad ] && { [ $status -eq 0 ] || ! grep -q "^$file:1: " <<<"$out"; }; then
    echo "FAIL: $file including $include passed (or was not named): $out"
    failures=$((failures + 1))
  fi
done <"$cases"
echo "$row cases, $failures failed"
[ $failures -eq 0 ]
