#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, stage by stage:
#   format   clang-format over the tree changes nothing
#   release  the Release build (warnings as errors) and its tests
#   asan     the same tests under AddressSanitizer + UndefinedBehaviorSanitizer
#   tsan     the tests of threads (scans, value calls, renders, shared fonts) under
#            ThreadSanitizer
#   fuzz     a brief libFuzzer run of every parser of outside bytes
# Each build is one preset of CMakePresets.json, so the flags are written once. A stage
# that runs nothing fails, and the closing lines count what ran.
#
#   TORVI_STAGES="format release asan tsan fuzz"   which stages to run (default: all)
#   TORVI_FUZZ_SECONDS=20                          time per fuzz target (fixed seed)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"

jobs=$(nproc)
stages=${TORVI_STAGES:-format release asan tsan fuzz}
fuzz_seconds=${TORVI_FUZZ_SECONDS:-20}
summary=()
passed_total=0
skipped_total=0

fail() {  # message
  echo "FAILED: $1"
  printf '%s\n' "${summary[@]}"
  exit 1
}

build() {  # preset
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
}

# Runs a test preset; sets ran and skipped to what ctest counted. Skipped tests are not
# counted as passed, and a run of no tests fails.
run_ctest() {  # preset
  local log status=0 line total bad
  log=$(mktemp)
  ctest --preset "$1" -j "$jobs" --no-tests=error 2>&1 | tee "$log" || status=$?
  line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1 || true)
  skipped=$(grep -cE '^[[:space:]]*[0-9]+ - .*\(Skipped\)$' "$log" || true)
  rm -f "$log"
  [[ $status -eq 0 ]] || fail "$1 tests"
  [[ -n $line ]] || fail "$1: ctest ran no tests"
  bad=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
  ran=$((total - bad - skipped))
  [[ $ran -gt 0 ]] || fail "$1: every test was skipped"
}

for stage in $stages; do
  started=$SECONDS
  case $stage in
    format)
      echo "== format"
      mapfile -t sources < <(git ls-files '*.c' '*.cpp' '*.h')
      [[ ${#sources[@]} -gt 0 ]] || fail "format: no sources found"
      clang-format-14 --dry-run -Werror "${sources[@]}" || fail "format: run clang-format-14 -i on the files above"
      summary+=("format: ${#sources[@]} files formatted ($((SECONDS - started)) s)")
      ;;
    release | asan | tsan)
      echo "== $stage build and tests"
      build "$stage"
      run_ctest "$stage"
      passed_total=$((passed_total + ran))
      skipped_total=$((skipped_total + skipped))
      summary+=("$stage: $ran passed, $skipped skipped ($((SECONDS - started)) s)")
      ;;
    fuzz)
      echo "== fuzz targets, ${fuzz_seconds}s each"
      build fuzz
      mapfile -t targets < <(find build/fuzz/fuzz -maxdepth 1 -type f -name 'fuzz_*' -executable | sort)
      [[ ${#targets[@]} -gt 0 ]] || fail "fuzz: no fuzz targets were built"
      # A small input may not buy much memory or time: 512 MB and 5 s per input, with
      # AddressSanitizer's quarantine of freed memory kept small so that it does not count
      # as the input's. The targets that reach fonts start the font finder first.
      export ASAN_OPTIONS=quarantine_size_mb=64
      printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c '
        target={}; name=$(basename "$target"); name=${name#fuzz_}
        corpus=$(mktemp -d); seeds="fuzz/corpus/$name"
        [[ -d $seeds ]] || seeds=""
        if "$target" -max_total_time='"$fuzz_seconds"' -rss_limit_mb=512 -malloc_limit_mb=512 \
             -timeout=5 -seed=1 -artifact_prefix="build/fuzz/$name-" "$corpus" $seeds >"build/fuzz/$name.log" 2>&1; then
          echo "fuzz $name: ok"
        else
          echo "fuzz $name: FAILED"; tail -40 "build/fuzz/$name.log"; exit 255
        fi' || fail "fuzz"
      summary+=("fuzz: ${#targets[@]} targets, ${fuzz_seconds} s each ($((SECONDS - started)) s)")
      ;;
    *) echo "unknown stage $stage" >&2; exit 2 ;;
  esac
done
echo "all stages passed: $stages"
printf '%s\n' "${summary[@]}"
echo "tests: $passed_total passed, $skipped_total skipped, 0 failed"
