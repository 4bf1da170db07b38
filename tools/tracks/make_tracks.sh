#!/usr/bin/env bash
# Regenerates the tile pictures and the 21 built-in tracks, checks every track, then draws the
# track profile's picture of each season track.
# Usage: tools/tracks/make_tracks.sh [build folder]   (default: build-assets beside the sources)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build-assets}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target korvane_tiles korvane_trackgen korvane_trackcheck korvane_trackpictures

"$build/tools/tracks/korvane_tiles" "$root/data"
"$build/tools/tracks/korvane_trackgen" "$root/data"
"$build/tools/tracks/korvane_trackcheck" "$root/data" | grep -v "^Loading\|loaded$\|^LoadTiles\|^CreateTileSet"
mkdir -p "$root/data/Media/Tracks"
"$build/tools/tracks/korvane_trackpictures" "$root/data"
