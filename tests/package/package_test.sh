#!/usr/bin/env bash
# The library as a caller outside the tree meets it once installed: `cmake --install`
# into a temporary prefix lays out the Debian-style folders; a C99 program built through
# pkg-config scans the sample page through the installed library, engine and model
# folder; a CMake project finds the package; the library exports exactly the C names of
# the public headers.
#
#   package_test.sh <cmake> <build dir> <source dir> <C compiler> <lib folder>
#                   <model folder> <preprocessed public header> [sanitizer flags...]
#
# The lib and model folders are relative to the prefix. A sanitizer build's flags go to
# the programs built here as well: its runtime must be the first library they load.
set -euo pipefail
cmake=$1 build=$2 source=$3 cc=$4 libdir=$5 modeldir=$6 declarations=$7
shift 7
sanitize=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log"
  fail "cmake --install"
}
lib=$prefix/$libdir
models=$prefix/$modeldir

# The layout: the versioned library with its links, the engine in torvi/ beside it,
# the model folder's settings naming that engine folder.
[[ -f $lib/libtorvi.so.0 && -L $lib/libtorvi.so ]] || fail "no libtorvi.so.0 and libtorvi.so link in $lib"
compgen -G "$lib/torvi/lib*.so" >/dev/null || fail "no engine library in $lib/torvi"
grep -q "<NativeFolder>$lib/torvi</NativeFolder>" "$models/torvi_settings.xml" ||
  fail "the installed settings do not name $lib/torvi as the native folder"
# The installed CMake package names installed folders only, never the source tree.
if grep -q "$source" "$lib/cmake/torvi/"*.cmake "$lib/pkgconfig/torvi.pc"; then
  fail "the installed package files name the source tree"
fi

# The export table: the TORVI_API names of the preprocessed public header, and nothing
# else (no C++ name, no unique or weak object, no variable).
tr -s ' \t\n' ' ' <"$declarations" | grep -o 'visibility("default"))) [^(]*(' |
  sed -E 's/.*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*) ?\($/T \1/' | sort -u >"$work/declared"
grep -qx 'T Torvi_FreeHandle' "$work/declared" || fail "no declarations read from $declarations"
nm -D --defined-only "$lib/libtorvi.so" | awk '{print $2, $3}' | sort -u >"$work/exported"
if ! diff "$work/declared" "$work/exported" >"$work/exports.diff"; then
  sed 's/^</declared, not exported:/; s/^>/exported, not declared:/' "$work/exports.diff" | grep ':' >&2
  fail "the exports differ from the public headers' names"
fi

# A C99 caller built through pkg-config only; it must load the installed library.
strict=(-std=c99 -Wall -Wextra -pedantic -Werror)
export PKG_CONFIG_PATH=$lib/pkgconfig
read -r -a flags <<<"$(pkg-config --cflags --libs torvi)"
"$cc" "${strict[@]}" "${sanitize[@]}" "$source/examples/scan.c" "${flags[@]}" -o "$work/scan"
# (ldd's output is taken whole first: grep -q stops reading at its match, and under
# pipefail the writer's broken pipe would fail the line.)
loads=$(LD_LIBRARY_PATH=$lib ldd "$work/scan")
grep -q "$lib/libtorvi.so.0" <<<"$loads" || fail "the program does not load $lib/libtorvi.so.0"

# One scan of the sample page; the work file goes to the current folder.
mkdir "$work/run"
(cd "$work/run" && LD_LIBRARY_PATH=$lib "$work/scan" "$source/samples/page.png" "$models") >"$work/scan.out" ||
  fail "the scan through the installed library: $(cat "$work/scan.out")"
for words in "Lighthouse Keepers" "wound the clockwork" "harbour master" "--- visual lines ---"; do
  grep -qF -- "$words" "$work/scan.out" || fail "the scanned text lacks \"$words\": $(cat "$work/scan.out")"
done

# A CMake caller: find_package and the imported target, nothing else.
mkdir "$work/consumer"
cat >"$work/consumer/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(torvi_consumer C)
find_package(torvi 0.1 REQUIRED)
add_executable(scan "$source/examples/scan.c")
target_link_libraries(scan PRIVATE torvi::torvi)
CMAKE
"$cmake" -S "$work/consumer" -B "$work/consumer/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="${strict[*]} ${sanitize[*]}" >"$work/consumer.log" || {
  cat "$work/consumer.log"
  fail "find_package(torvi)"
}
grep -qx "torvi_DIR:PATH=$lib/cmake/torvi" "$work/consumer/build/CMakeCache.txt" ||
  fail "find_package did not find the package in $lib/cmake/torvi"
"$cmake" --build "$work/consumer/build" >"$work/consumer.log" || {
  cat "$work/consumer.log"
  fail "building against torvi::torvi"
}
# Without arguments it stops at its usage line, after the loader has bound the library.
status=0
"$work/consumer/build/scan" 2>"$work/usage.txt" || status=$?
[[ $status -eq 2 ]] && grep -q '^usage:' "$work/usage.txt" ||
  fail "the program built through torvi::torvi does not run (exit $status): $(cat "$work/usage.txt")"
echo "package: installed, found, linked and scanned through $prefix"
