#!/usr/bin/env bash
# Races every built-in track headless from a release build (KORVANE_HEADLESS_RACES) and records
# the per-track table and how often the computer drivers left the road in
# tests/headless/race_table.txt, so a change of tracks or driving shows there as a diff.
# Usage: tests/headless/record_table.sh [build folder]   (default: build-release)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build-release}"
cmake --build "$build" --target korvane_headless_tests >/dev/null
rm -f "$build"/tests/headless/headless-*.txt "$build"/tests/headless/offroad-*.txt
(cd "$build" && ctest -R 'headless\.Track_' -j4 --output-on-failure >/dev/null)

table="$root/tests/headless/race_table.txt"
{
  echo "# tests/headless/record_table.sh: 24 computer cars on every built-in track, release build"
  cat "$build"/tests/headless/headless-*.txt | sort -V
  echo
  echo "# Leaving the road: times a racing car went onto grass, gravel or off the map, and its share"
  echo "# of the racing cars' steps (a street circuit's run-off is tarmac and counts as road)"
  cat "$build"/tests/headless/offroad-*.txt | sort -V
  echo
  cat "$build"/tests/headless/offroad-*.txt | awk '
    { n = $0; sub(/.* off the road /, "", n); split(n, f, " "); times += f[1]; share += f[3] + 0; races++ }
    END { printf "# all %d races: off the road %d times, %.3f%% of car steps on average\n", races, times, share / races }'
} >"$table"
tail -1 "$table"
