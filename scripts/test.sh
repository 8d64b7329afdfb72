#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Release build (warnings as
# errors), the same tests under AddressSanitizer + UndefinedBehaviorSanitizer, the tests
# of font objects shared between threads under ThreadSanitizer, and a brief libFuzzer
# run of every parser of outside bytes.
#
#   TORVI_STAGES="release asan tsan fuzz"   which stages to run (default: all four)
#   TORVI_FUZZ_SECONDS=20              time per fuzz target (fixed seed, so runs repeat)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"

jobs=$(nproc)
stages=${TORVI_STAGES:-release asan tsan fuzz}
fuzz_seconds=${TORVI_FUZZ_SECONDS:-20}
passed=0
failed=0

run_ctest() {  # build dir; adds the stage's counts to the totals
  local log
  log=$(mktemp)
  local status=0
  ctest --test-dir "$1" -j "$jobs" --output-on-failure 2>&1 | tee "$log" || status=$?
  local line
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -1 || true)
  if [[ -n $line ]]; then
    local total bad
    bad=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  fi
  rm -f "$log"
  if [[ $status -ne 0 ]]; then
    echo "tests: $passed passed, $failed failed"
    exit "$status"
  fi
}

configure_and_build() {  # dir, cmake options...
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

for stage in $stages; do
  case $stage in
    release)
      echo "== release build and tests"
      # The benchmarks are built (not run) so they keep compiling.
      configure_and_build build/release -DCMAKE_BUILD_TYPE=Release -DTORVI_WERROR=ON -DTORVI_BENCH=ON
      run_ctest build/release
      ;;
    asan)
      echo "== sanitizer build and tests"
      configure_and_build build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVI_SANITIZE=ON -DTORVI_WERROR=ON
      export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
      run_ctest build/asan
      unset ASAN_OPTIONS UBSAN_OPTIONS
      ;;
    tsan)
      echo "== thread sanitizer: font lookup, measuring and layout tables shared between threads"
      cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVI_TSAN=ON -DTORVI_WERROR=ON >/dev/null
      cmake --build build/tsan -j "$jobs" --target fonts_tests
      log=$(mktemp)
      status=0
      TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/fonts/fonts_tests --gtest_filter='*Thread*' 2>&1 | tee "$log" ||
        status=$?
      count=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\.$/\1/p' "$log")
      rm -f "$log"
      if [[ $status -ne 0 || -z $count ]]; then
        echo "tests: $passed passed, $((failed + 1)) failed"
        exit 1
      fi
      passed=$((passed + count))
      ;;
    fuzz)
      echo "== fuzz targets, ${fuzz_seconds}s each"
      configure_and_build build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVI_FUZZ=ON -DTORVI_TESTS=OFF \
        -DTORVI_WERROR=OFF -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
      mapfile -t targets < <(find build/fuzz/fuzz -maxdepth 1 -type f -name 'fuzz_*' -executable | sort)
      if [[ ${#targets[@]} -eq 0 ]]; then
        echo "no fuzz targets yet"
      else
        printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c '
          target={}; name=$(basename "$target"); name=${name#fuzz_}
          corpus=$(mktemp -d); seeds="fuzz/corpus/$name"
          [[ -d $seeds ]] || seeds=""
          if "$target" -max_total_time='"$fuzz_seconds"' -rss_limit_mb=2048 -malloc_limit_mb=1024 \
               -timeout=10 -seed=1 -artifact_prefix="build/fuzz/$name-" "$corpus" $seeds >"build/fuzz/$name.log" 2>&1; then
            echo "fuzz $name: ok"
          else
            echo "fuzz $name: FAILED"; tail -40 "build/fuzz/$name.log"; exit 255
          fi'
      fi
      ;;
    *) echo "unknown stage $stage" >&2; exit 2 ;;
  esac
done
echo "all stages passed: $stages"
echo "tests: $passed passed, $failed failed"
