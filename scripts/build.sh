#!/usr/bin/env bash
# Installs what is missing, then configures and builds: build/ (RelWithDebInfo, the
# benchmarks included, so that they keep building) or, with --sanitize, build-sanitize/
# (Debug, with AddressSanitizer and UndefinedBehaviorSanitizer). Every target, unless some
# are named.
#
#   scripts/build.sh [--sanitize] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

folder=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARALLOR_BENCH=ON)
if [ "${1:-}" = --sanitize ]; then
  shift
  folder=build-sanitize
  options=(-DCMAKE_BUILD_TYPE=Debug -DPARALLOR_SANITIZE=ON)
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done

scripts/install-deps.sh
cmake -S . -B "$folder" -G Ninja "${options[@]}"
cmake --build "$folder" -j "$(nproc)" "${targets[@]}"
