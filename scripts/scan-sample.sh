#!/usr/bin/env bash
# The main job: installs what is missing, builds the library, its default model folder
# and the C example, and scans the bundled sample page, printing its text and its
# visual lines. Another image (and model folder) may be given:
#
#   ./scripts/scan-sample.sh [image [model folder]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
image=$(realpath "${1:-$root/samples/page.png}")
models=${2:+$(realpath "$2")}
cd "$root"
"$root/scripts/setup.sh"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTORVI_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target scan >/dev/null
# The scan writes its work file in the current directory and removes it afterwards.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$root/build/release/examples/scan" "$image" ${models:+"$models"}
