#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds every program with clang under
# AddressSanitizer and UBSan, each source (the tests' too) compiled on its own includes with
# warnings as errors, and runs there the unit, model, display (Xvfb), server and fuzz-replay
# tests, the include boundaries and one headless race; then, briefly, the readers' fuzz targets.
# Then builds the game, the server, the journeys, the headless races and the benchmarks as
# released (GCC, optimised, warnings as errors) and runs from that build the journeys
# (end-to-end and online loopback games, where most of the time is the game running frames), a
# race on every built-in track (a sanitized race runs some fifty times slower) and one short
# pass of each benchmark to keep them working. Prints how long each stage took.
set -euo pipefail
cd "$(dirname "$0")"

# Each stage's time, printed as it ends and again in a table at the end (also after a failure):
# the wall time, and the processor time of the programs it ran, which says what the stage would
# take on fewer cores or on a machine that others share. A stage "beside" ran in the background,
# at a lower priority, on the processor the stages before it left idle: its wall time is its own,
# from its start to its end, so the rows add up to more than the whole.
stage_names=()
stage_seconds=()
stage_cpu=()
ticks=$(getconf CLK_TCK)
times_dir=$(mktemp -d)
# The processor seconds of every finished child of shell $1 so far.
children_cpu() {
  local fields
  read -ra fields </proc/"$1"/stat
  # cutime and cstime, in clock ticks; the name field before them has no spaces here.
  echo $(((fields[15] + fields[16]) / ticks))
}
# Run in a subshell of its own: runs "$@" and writes its status, wall seconds and processor
# seconds to file $1. (A background stage that ends while another runs would be counted in that
# other's processor time if each were measured from this shell.)
timed() {
  local out=$1 start=$SECONDS status=0 self=$BASHPID
  shift
  "$@" || status=$?
  echo "$status $((SECONDS - start)) $(children_cpu "$self")" >"$out"
  return "$status"
}
# The row of stage $1 in the table, named $2.
add_row() {
  local name=$2 status wall cpu
  read -r status wall cpu <"$times_dir/$1"
  ((status == 0)) || name="$name (failed)"
  stage_names+=("$name")
  stage_seconds+=("$wall")
  stage_cpu+=("$cpu")
  echo "== $name: $wall s, processor $cpu s"
  return "$status"
}
stage() {
  local name=$1 status=0
  shift
  echo "== $name"
  (timed "$times_dir/$name" "$@") || status=$?
  [[ -s "$times_dir/$name" ]] || echo "$status 0 0" >"$times_dir/$name"
  add_row "$name" "$name" || exit $?
}
# A stage started in the background at niceness $2 (higher yields more), its output kept until
# wait_beside prints it and ends the run if the stage failed.
declare -A beside_pid
beside() {
  local name=$1 niceness=$2
  shift 2
  echo "== $name (beside, started)"
  (
    renice -n "$niceness" -p "$BASHPID" >/dev/null
    timed "$times_dir/$name" "$@"
  ) >"$times_dir/$name.log" 2>&1 &
  beside_pid[$name]=$!
}
wait_beside() {
  local name=$1 status=0
  wait "${beside_pid[$name]}" || status=$?
  unset "beside_pid[$name]"

  echo "== $name (beside), its output:"
  cat "$times_dir/$name.log"
  [[ -s "$times_dir/$name" ]] || echo "$status 0 0" >"$times_dir/$name"
  add_row "$name" "$name (beside)" || exit $?
}
stage_table() {
  local i
  echo "stage times on $(nproc) cores (wall s, processor s):"
  for i in "${!stage_names[@]}"; do
    printf '  %-22s %6d %7d\n' "${stage_names[$i]}" "${stage_seconds[$i]}" "${stage_cpu[$i]}"
  done
  printf '  %-22s %6d %7d\n' total "$SECONDS" "$(children_cpu $$)"
}

# A stage beside that is still running when the run fails: it and everything it started.
stop_tree() {
  local child
  for child in $(ps -o pid= --ppid "$1"); do
    stop_tree "$child"
  done
  kill "$1" 2>/dev/null || true
}

xvfb_pid=""
cleanup() {
  local status=$? pid
  for pid in "${beside_pid[@]}"; do
    stop_tree "$pid"
  done
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  stage_table
  rm -rf "$times_dir"
  ((status == 0)) || echo "test.sh: failed (exit $status)"
}
trap cleanup EXIT

jobs=$(nproc)

stage install tools/deps.sh
stage format tools/check_format.sh

# The readers' fuzz targets have a clang build of their own, which needs nothing from the others:
# it is built on whatever processor the builds and tests below leave idle (their links, the
# tests' waits), and it yields to all of them.
beside "fuzz build" 19 tools/fuzz.sh --build-only

sanitized_build() {
  # Clang compiles a sanitized program in about half the time GCC takes. No unity batches, as the
  # default configuration builds: every file is seen to compile with its own includes (and the
  # standard and test framework headers every file of a target is given precompiled). Every
  # program, the tools' and the tests' too, is linked by the default linker, as a player's build
  # links it: GNU ld takes a symbol only from a library after the one that asks for it, so a link
  # order that lld would forgive fails here (it links the largest test program in some ten
  # seconds). (A stage's commands are joined with &&: a function run as a stage does not stop at
  # the first failing command by itself.)
  CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON \
    -DKORVANE_WERROR=ON -DKORVANE_UNITY_TESTS=OFF \
    "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only" "-DCMAKE_C_FLAGS_DEBUG=-gline-tables-only" >/dev/null &&
    cmake --build build-asan -j "$jobs"
}
stage "sanitized build" sanitized_build

if [[ -z "${DISPLAY:-}" ]]; then
  # Xvfb picks a free display number itself and tells us which, once it is ready; a busy machine
  # may take its time, so it is waited for until it names the display or exits, two minutes at
  # most (one that does neither is stopped with the run). Without it every display test would
  # fail with words that say nothing of the cause.
  display_file=$(mktemp)
  xvfb_log=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >"$xvfb_log" 2>&1 &
  xvfb_pid=$!
  xvfb_deadline=$((SECONDS + 120))
  while (($(wc -l <"$display_file") == 0)) && kill -0 "$xvfb_pid" 2>/dev/null && ((SECONDS < xvfb_deadline)); do
    sleep 0.1
  done
  display_number=$(tr -d '[:space:]' <"$display_file")
  rm -f "$display_file"
  if [[ ! "$display_number" =~ ^[0-9]+$ ]] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "test.sh: the virtual display (Xvfb) did not start, so the display tests cannot run; it said:" >&2
    cat "$xvfb_log" >&2
    rm -f "$xvfb_log"
    exit 1
  fi
  rm -f "$xvfb_log"
  export DISPLAY=":$display_number"
fi
export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

# Runs, in the build folder $1, the tests of every label named after it. ctest passes a run that
# selected nothing, and a pattern of several labels passes when one of them selects nothing: each
# label must select tests of its own.
ctest_labels() {
  local dir=$1 label count pattern
  shift
  for label in "$@"; do
    count=$(cd "$dir" && ctest -N -L "^$label\$" | sed -n 's/^Total Tests: //p')
    if ((${count:-0} == 0)); then
      echo "test.sh: no test in $dir has the label $label" >&2
      return 1
    fi
  done
  pattern=$(
    IFS='|'
    echo "$*"
  )
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --no-tests=error -L "^($pattern)\$")
}

# Every unit, model, display, server and fuzz-replay test, the include boundaries and one
# headless race, each test suite in one process.
sanitized_tests() {
  ctest_labels build-asan unit model display server fuzz boundaries headless
}

# What the journeys, the races and the benchmarks run, as players build it but with warnings as
# errors; the sanitized build above already compiled every file on its own includes, so here the
# shared precompiled headers and compiling eight files to a unit save the time. It is built beside
# the sanitized tests, on the processor they leave idle while they wait on windows and servers,
# yielding to them (but not to the fuzz build: the journeys wait for it).
release_build() {
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
    -DKORVANE_WERROR=ON -DKORVANE_TESTS=ON -DKORVANE_HEADLESS_RACES=ON -DKORVANE_UNITY=ON >/dev/null &&
    cmake --build build-release -j "$jobs" --target korvane korvane-server korvane_journey_test_programs \
      korvane_headless_tests korvane_bench
}
beside "release build" 10 release_build

stage "sanitized tests" sanitized_tests
wait_beside "release build"

rm -f build-release/tests/headless/headless-*.txt
# One short pass of each benchmark keeps them working; no figure is judged, so they run beside the
# journeys, on the processor the journeys leave idle while their games wait on each other.
beside benches 5 build-release/bench/korvane_bench --short
# The journeys and a race on every built-in track.
release_tests() {
  ctest_labels build-release e2e loopback headless
}
stage "journeys and races" release_tests
echo "headless races:"
cat build-release/tests/headless/headless-*.txt | sort -V
wait_beside benches

# The readers' fuzz targets, where clang is installed: their kept inputs once each, then a few
# seconds of fuzzing each (tools/fuzz.sh runs them longer by hand), with the processor to
# themselves.
wait_beside "fuzz build"
stage fuzz tools/fuzz.sh --built 5
