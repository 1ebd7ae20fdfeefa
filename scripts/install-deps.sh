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
  as_root=()
  if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Missing: ${missing[*]}." >&2
      echo "Installing them needs root, and sudo is not installed: this cannot install them." >&2
      echo "Install them as root once, then run this command again as yourself:" >&2
      echo "  su -c 'apt-get update && apt-get install -y --no-install-recommends ${missing[*]}'" >&2
      exit 1
    fi
    echo "Installing: ${missing[*]}"
    echo "Installing them needs root: sudo asks for your password."
    as_root=(sudo)
  else
    echo "Installing: ${missing[*]}"
  fi
  # Another package manager (an update run by the system, say) may hold the package locks:
  # this waits for it instead of failing at once, up to PAKVUE_APT_LOCK_WAIT seconds in all.
  lock_wait=${PAKVUE_APT_LOCK_WAIT:-300}
  if [[ ! "$lock_wait" =~ ^[0-9]+$ ]]; then
    echo "PAKVUE_APT_LOCK_WAIT must be a number of seconds, not \"$lock_wait\"." >&2
    exit 1
  fi
  if ((lock_wait == 60)); then wait_text="1 minute"
  elif ((lock_wait % 60 == 0 && lock_wait > 0)); then wait_text="$((lock_wait / 60)) minutes"
  elif ((lock_wait == 1)); then wait_text="1 second"
  else wait_text="$lock_wait seconds"; fi
  echo "If another package manager is running, this waits for it, up to $wait_text."
  deadline=$((SECONDS + lock_wait))
  apt_get() {
    local left=$((deadline - SECONDS))
    ((left > 0)) || left=0
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o "DPkg::Lock::Timeout=$left" "$@"
  }
  # Runs apt-get and keeps its error output in $errors. While apt-get fails on a lock that it
  # takes without waiting (the package lists' lock for an update, the download archives' lock
  # for an install), it is tried again until the deadline; its messages on those locks are shown
  # only when it gives up. A lock's path is in apt-get's message whatever its language. apt-get
  # waits for the dpkg lock itself (DPkg::Lock::Timeout) and says so ("Waiting for cache lock").
  lock_lines=(-e '/var/lib/apt/lists/' -e '/var/cache/apt/archives/')
  errors=""
  apt_get_waiting() {
    local said="" status errfile
    errfile=$(mktemp)
    while true; do
      status=0
      apt_get "$@" 2> >(tee "$errfile" | grep -v --line-buffered "${lock_lines[@]}" >&2) || status=$?
      wait $! 2>/dev/null || true
      errors=$(<"$errfile")
      if ((status == 0)); then break; fi
      if [[ "$errors" != *"/lists/lock"* && "$errors" != *"/archives/lock"* ]] || ((SECONDS >= deadline)); then
        grep "${lock_lines[@]}" "$errfile" >&2 || true
        rm -f "$errfile"
        return "$status"
      fi
      if [[ -z "$said" ]]; then
        first=$(grep -m1 "${lock_lines[@]}" "$errfile" || true)
        echo "Waiting for another package manager to release its lock (${first#E: }), up to $((deadline - SECONDS)) more seconds..."
        said=yes
      fi
      sleep $((deadline - SECONDS < 5 ? deadline - SECONDS : 5))
    done
    rm -f "$errfile"
  }
  apt_get_waiting update -qq || exit
  apt_get_waiting install -y -q --no-install-recommends "${missing[@]}" || exit
fi
