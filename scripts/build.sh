#!/usr/bin/env bash
# Configures and builds into build/ (the program tree is build/tree/).
#   scripts/build.sh [cmake options]             everything: the program, tests and benchmarks
#   scripts/build.sh --program [cmake options]   only what the program needs: the executable,
#                                                its sample tree and its help file
set -euo pipefail
cd "$(dirname "$0")/.."
targets=()
if [[ "${1:-}" == "--program" ]]; then
  shift
  targets=(--target Pakvue pakvue_data pakvue_help)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build -j"$(nproc)" "${targets[@]}"
