#!/usr/bin/env bash
# tools/pictures.sh OUT_DIR [set...]: builds korvane_pictures and writes its pictures to OUT_DIR,
# on a virtual display (Xvfb, through xvfb-run) when no DISPLAY is set.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[[ -f "$root/build-asan/build.ninja" ]] ||
  cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON >/dev/null
cmake --build "$root/build-asan" --target korvane_pictures >/dev/null
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0
tool="$root/build-asan/tools/pictures/korvane_pictures"
if [[ -n "${DISPLAY:-}" ]]; then
  exec "$tool" "$@"
fi
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$tool" "$@"
