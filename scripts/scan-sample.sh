#!/usr/bin/env bash
# Installs what is missing, builds the library and runs the main job.
# Until the scan road is built, the main job lists the library's C exports.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTORVI_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target torvi >/dev/null
nm -D --defined-only build/release/src/libtorvi.so | awk '$2 == "T" { print $3 }' | sort
