#!/usr/bin/env bash
# Installs what is missing, builds, and starts Pakvue on its sample data. Needs a desktop.
# Helpers that cannot be installed (no sudo) are named with what their absence disables, and
# the program starts all the same; only a missing build package stops here.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "Pakvue needs a desktop session: no DISPLAY or WAYLAND_DISPLAY is set." >&2
  exit 1
fi
scripts/install-deps.sh --run
scripts/build.sh --program
exec build/tree/bin/Pakvue "$@"
