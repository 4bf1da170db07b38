#!/usr/bin/env bash
# Measures the season circuits (diagonal runs, hairpins, where the start line lies and the way
# the grids face) and draws them on one sheet, from the track files of the working tree or of a
# git revision, so the figures of any two sets of tracks can be made again and compared.
# Usage: tools/tracks/measure_tracks.sh OUT_NAME [git revision] [build folder]
#   writes OUT_NAME.txt (the figures) and OUT_NAME.png (the sheet)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$1"
revision="${2:-}"
build="${3:-$root/build-assets}"

[[ -f "$build/build.ninja" ]] ||
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target korvane_trackmeasure >/dev/null

data="$root/data"
if [[ -n "$revision" ]]; then
  data="$(mktemp -d)"
  trap 'rm -rf "$data"' EXIT
  mkdir -p "$data/Inc"
  for n in $(seq 1 20); do
    git -C "$root" show "$revision:data/Inc/Track_$n.trk" >"$data/Inc/Track_$n.trk"
  done
fi
"$build/tools/tracks/korvane_trackmeasure" "$data" --sheet "$out.png" | tee "$out.txt"
