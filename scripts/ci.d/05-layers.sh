#!/usr/bin/env bash
# Fails on an #include that runs against the layers (docs/design/architecture.md): the engine never
# includes the game or the tools; inside the engine, core stands alone, ui and platform stand on core,
# automation on those three; SDL's headers are included only in engine/backends/sdl (and its tests, and
# bench/bare-sdl, the start-up benchmark's floor of SDL alone),
# Emscripten's only in engine/backends/web; a backend is included only by its own folder, the tests,
# the benchmarks and the programs' main files. Inside game/, each folder stands only on the layers
# below it: Core; then Board and Ads, each alone; then Game (the progress model); then Flow; then
# PlayField and UI (which may include each other); then Scene; then App. A game folder not in that
# table is refused until it is given a layer. Prints every offending line as FILE:LINE: include: why.
set -euo pipefail
: "${TG_ROOT:?}"
cd "$TG_ROOT"

# The folders whose sources are checked; tests and benchmarks may include anything but still must not
# pull SDL into code that is not the backend's own tests.
dirs=()
for d in engine game tools tests bench fuzz; do [ -d "$d" ] && dirs+=("$d"); done
[ ${#dirs[@]} -gt 0 ] || { echo "layers: no sources under $TG_ROOT"; exit 1; }

violations=$(
  find "${dirs[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 |
    sort -z | xargs -0 grep -Hn -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' |
    awk '
      {
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
        text = substr(rest, length(line) + 2)
        target = text; sub(/^[^<"]*[<"]/, "", target); sub(/[>"].*$/, "", target)
        why = verdict(file, target)
        if (why != "") { printf "%s:%s: %s: %s\n", file, line, target, why; bad++ }
      }
      function under(path, dir) { return index(path, dir) == 1 }
      # The game folders by layer; a folder includes its own, the layers below, and its layer partners.
      function gamerank(folder) {
        if (folder == "Core") return 0
        if (folder == "Board" || folder == "Ads") return 1
        if (folder == "Game") return 2
        if (folder == "Flow") return 3
        if (folder == "PlayField" || folder == "UI") return 4
        if (folder == "Scene") return 5
        if (folder == "App") return 6
        return -1
      }
      function gameverdict(file, target,    f, t, fr, tr) {
        split(file, f, "/"); split(target, t, "/")
        if (f[2] == t[2]) return ""
        fr = gamerank(f[2]); tr = gamerank(t[2])
        if (fr < 0) return "game/" f[2] " has no layer in scripts/ci.d/05-layers.sh"
        if (tr < 0) return "game/" t[2] " has no layer in scripts/ci.d/05-layers.sh"
        if (tr < fr) return ""
        if (fr == 4 && tr == 4) return ""
        return "game/" f[2] " does not stand on game/" t[2] " (Core < Board, Ads < Game < Flow < PlayField, UI < Scene < App)"
      }
      function verdict(file, target,    base, layer, allowed) {
        base = file; sub(/.*\//, "", base)
        sdl = target ~ /^SDL2?\// || target ~ /^SDL[_.A-Za-z0-9]*\.h$/
        if (sdl && !under(file, "engine/backends/sdl/") && !under(file, "tests/engine/sdl/") &&
            !under(file, "bench/bare-sdl/"))
          return "SDL headers belong to engine/backends/sdl"
        if (target ~ /^emscripten([\/.]|$)/ && !under(file, "engine/backends/web/"))
          return "Emscripten headers belong to engine/backends/web"
        if (under(file, "engine/") && (under(target, "game/") || under(target, "tools/")))
          return "the engine does not know the game or the tools"
        if (under(target, "engine/backends/")) {
          split(target, t, "/")
          if (under(file, "engine/backends/" t[3] "/")) return ""
          if (under(file, "tests/") || under(file, "bench/") || base == "main.cpp") return ""
          return "only its own folder, tests, benchmarks and main files include a backend"
        }
        if (under(file, "game/") && under(target, "game/")) return gameverdict(file, target)
        if (under(file, "engine/") && under(target, "engine/")) {
          split(file, f, "/"); split(target, t, "/")
          layer = f[2]
          if (layer == "core") allowed = "core"
          else if (layer == "ui") allowed = "core ui"
          else if (layer == "platform") allowed = "core platform"
          else if (layer == "automation") allowed = "core ui platform automation"
          else return ""
          if (index(" " allowed " ", " " t[2] " ") == 0)
            return "engine/" layer " stands on " allowed ", not on engine/" t[2]
        }
        return ""
      }
    '
)
if [ -n "$violations" ]; then
  echo "$violations"
  echo "layers: $(printf '%s\n' "$violations" | wc -l) include(s) run against the layers"
  exit 1
fi
echo "layers: every include keeps to the layers"
