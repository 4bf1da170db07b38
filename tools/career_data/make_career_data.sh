#!/usr/bin/env bash
# Regenerates the career data: the template database, the shop's lists and pictures, the team
# pictures and the nation flags.
# Usage: tools/career_data/make_career_data.sh [build folder]   (default: build-assets)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build-assets}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target korvane_career_data
mkdir -p "$root/data/Inc" "$root/data/Media/Spend/Cars" "$root/data/Media/Spend/Property" "$root/data/Media/Teams"
"$build/tools/career_data/korvane_career_data" "$root/data" "$root/tools/career_data"
bash "$root/tools/career_data/make_flags.sh"
