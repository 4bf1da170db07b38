#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit and display tests
# under AddressSanitizer and UBSan, the data checks, and one short pass of each benchmark.
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh

jobs=$(nproc)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$jobs"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target korvane korvane_bench

xvfb_pid=""
cleanup() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [[ -z "${DISPLAY:-}" ]]; then
  display=":$((90 + RANDOM % 400))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$display"
  for _ in $(seq 50); do
    [[ -e "/tmp/.X11-unix/X${display#:}" ]] && break
    sleep 0.1
  done
fi

export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
(cd build-asan && ctest --output-on-failure -j "$jobs")
build/bench/korvane_bench --short
