#!/usr/bin/env bash
# Checks the shipped catalogue: naming rules, and a readable board file carrying its own id for every
# level and daily puzzle.
set -euo pipefail
: "${TG_ROOT:?}" "${TG_BUILD:?}"
if [ ! -f "$TG_ROOT/Resources/catalogue.json" ]; then
  echo "catalogue: Resources/catalogue.json does not exist yet; nothing to check"
  exit 0
fi
"$TG_BUILD/tools/catalogue-check/catalogue-check" "$TG_ROOT/Resources"
