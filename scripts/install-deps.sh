#!/usr/bin/env bash
# Installs with apt-get (as root, non-interactive) only the Debian 12 packages that are missing.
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
  if [[ $(id -u) -ne 0 ]]; then
    echo "These packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
