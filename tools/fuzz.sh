#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers and of what other machines send with clang (build-fuzz) and runs each: first over its
# shipped seeds and kept regressions (tests/fuzz/seeds.txt, tests/fuzz/regressions/<target>/),
# then fuzzing for the given number of seconds, several targets at once.
#   tools/fuzz.sh [SECONDS] [TARGET...]     default: 60 seconds, every target
#   tools/fuzz.sh --build-only              only the build (test.sh builds beside other stages)
#   tools/fuzz.sh --built [SECONDS] [TARGET...]   run what an earlier --build-only built
# The corpus grows in build-fuzz/corpus/<target>; a fault leaves its input in
# build-fuzz/faults/<target>/ and the run fails. A found input worth keeping goes into
# tests/fuzz/regressions/<target>/ once its fault is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

build=1
run=1
case ${1:-} in
--build-only) run=0 && shift ;;
--built) build=0 && shift ;;
esac
seconds=${1:-60}
shift || true
all=$(awk '!/^#/ && NF {print $1}' tests/fuzz/seeds.txt)
targets=${*:-$all}

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang is not installed; the sanitizer build's replay test covers the kept inputs"
  exit 0
fi

# The same leak suppressions as the tests: system libraries that keep their allocations.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"

# Line tables are enough for a crash's stack, eight files to a unit and lld keep this second
# clang build short: the sanitized build already proves each file compiles on its own.
if ((build)); then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVANE_FUZZ=ON \
    -DKORVANE_TESTS=OFF -DKORVANE_UNITY=ON "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only" \
    "-DCMAKE_C_FLAGS_DEBUG=-gline-tables-only" -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld >/dev/null
  if ! cmake --build build-fuzz -j "$(nproc)" --target fuzz_all >build-fuzz/build.log 2>&1; then
    tail -40 build-fuzz/build.log
    exit 1
  fi
fi
((run)) || exit 0

# Each target's seeds: the globs of its line in the list, then its kept regressions.
seeds_of() {
  local target=$1 pattern
  for pattern in $(awk -v t="$target" '$1 == t {for (i = 2; i <= NF; i++) print $i}' tests/fuzz/seeds.txt); do
    compgen -G "$root/$pattern" || true
  done
  if [[ -d tests/fuzz/regressions/$target ]]; then
    find "$root/tests/fuzz/regressions/$target" -type f | sort
  fi
}

run_one() {
  local target=$1 exe=$root/build-fuzz/tests/fuzz/$1 log=$root/build-fuzz/logs/$1.log
  local corpus=$root/build-fuzz/corpus/$target faults=$root/build-fuzz/faults/$target
  mkdir -p "$corpus" "$faults" "$(dirname "$log")"
  mapfile -t seeds < <(seeds_of "$target")
  # The kept inputs once each: any fault, hang or runaway memory fails here.
  if ! (cd "$faults" && "$exe" "${seeds[@]}") >"$log" 2>&1; then
    echo "fuzz: $target fails on a kept input (see $log)"
    return 1
  fi
  cp -n "${seeds[@]}" "$corpus"/ 2>/dev/null || true
  if ! (cd "$faults" && "$exe" -max_total_time="$seconds" -print_final_stats=1 "$corpus") >>"$log" 2>&1; then
    echo "fuzz: $target found a fault (input in $faults, log $log)"
    return 1
  fi
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  echo "fuzz: $target ${runs:-?} inputs in ${seconds} s, no fault"
}

pids=()
names=()
failed=0
for target in $targets; do
  run_one "$target" &
  pids+=($!)
  names+=("$target")
  # No more targets at once than cores.
  while (($(jobs -rp | wc -l) >= $(nproc))); do
    wait -n || failed=1
  done
done
for pid in "${pids[@]}"; do
  wait "$pid" 2>/dev/null || failed=1
done
exit $failed
