#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything under AddressSanitizer and
# UBSan and runs every test: unit, display (Xvfb) and end-to-end, the data checks, the include
# boundaries and, briefly, the readers' fuzz targets. Then builds the game, tools and benchmarks
# as released, with warnings as errors, races on every built-in track from that build (the
# sanitized build races one track: there a race runs some fifty times slower) and runs one short
# pass of each benchmark from that build to keep them working.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh

jobs=$(nproc)

tools/check_format.sh

# A clean build: the tests compiled several files to a unit, which roughly halves their share.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON -DKORVANE_UNITY_TESTS=ON >/dev/null
# Only what ctest runs: the release build below compiles the rest.
cmake --build build-asan -j "$jobs" --target korvane_test_programs

xvfb_pid=""
cleanup() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [[ -z "${DISPLAY:-}" ]]; then
  # Xvfb picks a free display number itself and tells us which.
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -s "$display_file" ]] && break
    sleep 0.1
  done
  export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
  rm -f "$display_file"
fi

export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
(cd build-asan && ctest --output-on-failure -j "$jobs")

# The readers' fuzz targets, where clang is installed: their kept inputs once each, then a few
# seconds of fuzzing each (tools/fuzz.sh runs them longer by hand).
tools/fuzz.sh 5

# Without precompiled headers, so every source is seen to compile on its own includes.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVANE_WERROR=ON -DKORVANE_TESTS=OFF \
  -DKORVANE_HEADLESS_RACES=ON -DKORVANE_PCH=OFF >/dev/null
cmake --build build-release -j "$jobs"
rm -f build-release/tests/headless/headless-*.txt
(cd build-release && ctest --output-on-failure -j "$jobs")
echo "headless races:"
cat build-release/tests/headless/headless-*.txt | sort -V
build-release/bench/korvane_bench --short
