#!/usr/bin/env bash
# Regenerates every asset of the data tree from the generators in tools/, byte for byte.
# Usage: tools/make_assets.sh [build folder]   (default: build-assets beside the sources)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-assets}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target korvane_art korvane_skin_art

echo "== pictures"
"$build/tools/art/korvane_art" "$root/data"
"$build/tools/skin_art/korvane_skin_art" "$root/data"

# Sounds, music and fonts have generators of their own.
for script in "$root/tools/sounds/make_sounds.sh" "$root/tools/fonts/make_fonts.sh" \
    "$root/tools/career_data/make_career_data.sh" "$root/tools/vqxfont/make_vqxfont.sh" \
    "$root/tools/languages/make_languages.sh" "$root/tools/config/make_config_data.sh" \
    "$root/tools/tracks/make_tracks.sh" "$root/tools/cars/make_car_lists.sh"; do
    if [[ -x "$script" ]]; then
        echo "== $(basename "$script")"
        "$script"
    elif [[ -f "$script" ]]; then
        echo "== $(basename "$script")"
        bash "$script"
    fi
done
