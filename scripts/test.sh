#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
#   scripts/test.sh [cmake options]              the normal build, in build/
#   scripts/test.sh --sanitize [cmake options]   everything built with AddressSanitizer and
#                                                UBSan in build-sanitize/ (build/ is untouched),
#                                                then every test; leaks are reported but for
#                                                those inside the third-party libraries that
#                                                tests/sanitize/lsan.supp names
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if [[ "${1:-}" == "--sanitize" ]]; then
  shift
  # Exported before the build too: the build lists each test program's tests by running it.
  export ASAN_OPTIONS="detect_leaks=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAKVUE_ASAN=ON \
    -DPAKVUE_BUILD_BENCH=OFF "$@"
  cmake --build build-sanitize -j"$(nproc)"
  cd build-sanitize
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 1200
  exit
fi
scripts/build.sh "$@"
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600
