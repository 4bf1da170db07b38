#!/usr/bin/env bash
# Writes the built-in language list data/Inc/languages.xml (UTF-16 big-endian with a BOM).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build-assets}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_TESTS=OFF >/dev/null
cmake --build "$build" --target korvane_make_languages >/dev/null
"$build/tools/languages/korvane_make_languages" "$root/data/Inc/languages.xml"
