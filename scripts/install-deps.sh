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
  # Another package manager (an update run by the system, say) may hold the package locks:
  # this waits for it instead of failing at once.
  # PAKVUE_APT_LOCK_WAIT sets how long, in seconds.
  lock_wait=${PAKVUE_APT_LOCK_WAIT:-300}
  if [[ ! "$lock_wait" =~ ^[0-9]+$ ]]; then
    echo "PAKVUE_APT_LOCK_WAIT must be a number of seconds, not \"$lock_wait\"." >&2
    exit 1
  fi
  if ((lock_wait % 60 == 0 && lock_wait > 0)); then wait_text="$((lock_wait / 60)) minutes"; else wait_text="$lock_wait seconds"; fi
  echo "If another package manager is running, this waits for it, up to $wait_text."
  apt_get() {
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$lock_wait" "$@"
  }
  # apt-get update takes the package lists' lock without waiting for it (DPkg::Lock::Timeout
  # serves only the dpkg lock that installing takes): while another program holds that lock,
  # the update is tried again. The lock's path is in apt-get's message whatever its language.
  deadline=$((SECONDS + lock_wait))
  said=""
  until errors=$(apt_get update -qq 2>&1 >/dev/null); do
    if [[ "$errors" != *"/lists/lock"* ]] || ((SECONDS >= deadline)); then
      echo "$errors" >&2
      exit 1
    fi
    if [[ -z "$said" ]]; then
      first=${errors%%$'\n'*}
      echo "Waiting for another package manager to release the package lists (${first#E: })..."
      said=yes
    fi
    sleep 5
  done
  [[ -z "$errors" ]] || echo "$errors" >&2
  # apt-get says itself, once a second, while it waits for the dpkg lock ("Waiting for cache
  # lock: ..."); -qq would silence that too.
  apt_get install -y -q --no-install-recommends "${missing[@]}"
fi
