#!/usr/bin/env bash
# Installs what is missing, builds everything (benchmarks included, so they keep building)
# and runs every test headless, with a CUPS print server and its virtual PDF printer for the
# print tests (scripts/print-queue.sh). With --sanitize (or PARALLOR_SANITIZE=1) it then builds and
# runs the tests again with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=${PARALLOR_SANITIZE:-0}
for arg in "$@"; do
  case "$arg" in
    --sanitize) sanitize=1 ;;
    --no-sanitize) sanitize=0 ;;
    *) echo "unknown option $arg" >&2; exit 2 ;;
  esac
done

scripts/build.sh
# The print tests print through a real CUPS queue; this never fails the run.
scripts/print-queue.sh || true

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

ctest --test-dir build --output-on-failure -j "$jobs"

if [ "$sanitize" = 1 ]; then
  scripts/build.sh --sanitize
  # Each test takes the leak suppressions of tests/lsan.supp from CTest itself.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
fi
