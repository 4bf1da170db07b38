#!/usr/bin/env bash
# Renders the two built-in layered bitmap fonts, data/Inc/meiryo12b.vqx and meiryo13b.vqx,
# from DejaVu Sans Bold (fonts-dejavu-core; licence in data/licenses/fonts-dejavu-core.txt).
# The generator writes the same bytes on every run.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build-assets}"
face=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

if [[ ! -f "$face" ]]; then
    echo "missing $face: apt-get install fonts-dejavu-core" >&2
    exit 1
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target korvane_make_vqxfont >/dev/null
"$build/tools/vqxfont/korvane_make_vqxfont" "$face" "$root/data/Inc"
