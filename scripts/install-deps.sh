#!/usr/bin/env bash
# Installs with apt-get (non-interactive) only the Debian 12 packages that are missing; run as a
# normal user it asks sudo for that step alone, and needs nothing of root when nothing is missing.
#   scripts/install-deps.sh            what building and testing need
#   scripts/install-deps.sh --run      plus what running the program on a desktop needs
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n libgtest-dev libgmock-dev
  libpng-dev libjpeg-dev zlib1g-dev
  fonts-liberation2 fonts-dejavu-core
  povray povray-includes libgdiplus
  fp-utils libchm-dev
)
if [[ "${1:-}" == "--run" ]]; then
  # dillo: a web browser for the about box's web buttons; the CHM viewer xchm also renders
  # its pages as HTML only when some installed desktop program declares text/html.
  packages+=(xchm xdg-utils qt6-qpa-plugins dillo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root=()
  if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These packages are missing and installing them needs root, but sudo is not installed." >&2
      echo "Install them as root once, then run this command again as yourself:" >&2
      echo "  su -c 'apt-get update && apt-get install -y --no-install-recommends ${missing[*]}'" >&2
      exit 1
    fi
    echo "Installing them needs root: sudo asks for your password."
    as_root=(sudo)
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
