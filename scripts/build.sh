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
# A build folder made by another user (root, say) cannot be written here, and the program
# could not write its scenes and thumbnails into that user's sample tree: say so before building.
if [[ -e build ]]; then
  foreign=$(find build -maxdepth 3 ! -writable -print -quit 2>/dev/null || true)
  if [[ -n "$foreign" ]]; then
    echo "build/ holds files you cannot write ($foreign, owner: $(stat -c %U "$foreign"))." >&2
    echo "Build as that user, or remove build/ (as its owner) and build again as yourself." >&2
    exit 1
  fi
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build -j"$(nproc)" "${targets[@]}"
