#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every benchmark; each prints "name value unit" lines.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPYLARIX_TESTS=OFF >/dev/null
cmake --build build-bench
for b in build-bench/bin/bench_*; do
    [ -x "$b" ] || continue
    "$b"
done
# The figures measured on the real program from outside, in a desktop session of their own.
for b in bench/*/bench_*.py; do
    PYLARIX_BIN_DIR=build-bench/bin /usr/bin/python3 "$b"
done
