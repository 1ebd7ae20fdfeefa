#!/usr/bin/env bash
# Installs with apt-get (non-interactive) only the Debian 12 packages that are missing; run as a
# normal user it asks sudo for that step alone, and needs nothing of root when nothing is missing.
#   scripts/install-deps.sh            what building and testing need
#   scripts/install-deps.sh --run      plus the helpers the program calls on a desktop; the
#                                      program starts without them: when they cannot be
#                                      installed, this says what each one's absence disables
#                                      and ends without error
# It fails only when what building needs is missing and cannot be installed.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n libgtest-dev libgmock-dev
  libpng-dev libjpeg-dev zlib1g-dev
  fonts-liberation2 fonts-dejavu-core
  povray povray-includes libgdiplus
  fp-utils libchm-dev
)
# The run-time helpers and what the program cannot do without each. Qt's display plugin for
# X11 (xcb) comes with libqt6gui6, which qt6-base-dev brings: no plugin package is needed.
declare -A disables=(
  [xchm]="help: the \"Aide\" buttons say that the help viewer is missing"
  [xdg-utils]="\"Editer\" (the pack file in a text editor) and no web page from the about box"
  [dillo]="web browser for the about box's web buttons, unless the desktop has another;
    xchm may then show the help pages as text rather than as HTML"
)
helpers=()
if [[ "${1:-}" == "--run" ]]; then
  # dillo: a web browser for the about box's web buttons; the CHM viewer xchm also renders
  # its pages as HTML only when some installed desktop program declares text/html.
  helpers=(xchm xdg-utils dillo)
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing_build=()
missing_helpers=()
for p in "${packages[@]}"; do installed "$p" || missing_build+=("$p"); done
for p in "${helpers[@]}"; do installed "$p" || missing_helpers+=("$p"); done
missing=("${missing_build[@]}" "${missing_helpers[@]}")
((${#missing[@]})) || exit 0

# The helpers that could not be installed: what the program does without them.
say_helpers_missing() {
  echo "Pakvue builds and starts without these helpers; while they are missing:" >&2
  for p in "${missing_helpers[@]}"; do echo "  without $p: no ${disables[$p]}" >&2; done
  echo "Install them later as root with:" >&2
  echo "  apt-get install -y --no-install-recommends ${missing_helpers[*]}" >&2
}
# Ends after a failed or impossible install: without error when only helpers were missing.
give_up() {
  local status=$1
  if ((${#missing_build[@]} == 0)); then
    say_helpers_missing
    exit 0
  fi
  echo "Building Pakvue needs: ${missing_build[*]}." >&2
  exit "$status"
}

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing: ${missing[*]}." >&2
    echo "Installing them needs root, and sudo is not installed: this cannot install them." >&2
    if ((${#missing_build[@]})); then
      echo "Install them as root once, then run this command again as yourself:" >&2
      echo "  su -c 'apt-get update && apt-get install -y --no-install-recommends ${missing[*]}'" >&2
    fi
    give_up 1
  fi
  echo "Installing: ${missing[*]}"
  echo "Installing them needs root: sudo asks for your password."
  as_root=(sudo)
else
  echo "Installing: ${missing[*]}"
fi

# Another package manager (an update run by the system, say) may hold a package lock: this
# waits for it instead of failing at once, up to PAKVUE_APT_LOCK_WAIT seconds for all the locks
# together. apt-get itself is never left waiting (DPkg::Lock::Timeout=0): every lock it finds
# held ends the attempt, and this tries again about once a second, so that the wait ends
# within a second of its budget and says once per lock that it waits.
lock_wait=${PAKVUE_APT_LOCK_WAIT:-300}
if [[ ! "$lock_wait" =~ ^[0-9]+$ ]]; then
  echo "PAKVUE_APT_LOCK_WAIT must be a number of seconds, not \"$lock_wait\"." >&2
  exit 1
fi
lock_wait=$((10#$lock_wait))
if ((lock_wait == 60)); then wait_text="1 minute"
elif ((lock_wait % 60 == 0 && lock_wait > 0)); then wait_text="$((lock_wait / 60)) minutes"
elif ((lock_wait == 1)); then wait_text="1 second"
else wait_text="$lock_wait seconds"; fi
echo "If another package manager is running, this waits for it, up to $wait_text."

now_ms() { local t=${EPOCHREALTIME//[!0-9]/}; echo $((10#$t / 1000)); }
deadline_ms=$(($(now_ms) + lock_wait * 1000))

# The locks apt-get and dpkg take; a lock's path is in apt-get's message whatever its language.
lock_pattern='/var/lib/apt/lists/|/var/cache/apt/archives/|/var/lib/dpkg/lock'
held_lock_pattern='/var/lib/apt/lists/lock|/var/cache/apt/archives/lock|/var/lib/dpkg/lock(-frontend)?'
announced=" "
# Runs apt-get, trying again while the only reason it fails is a lock that another process
# holds, until the deadline. Its lines on locks are shown only when it gives up; this says
# once per lock that it waits. A lock that cannot be opened at all (" - open (13: ...") is no
# reason to wait.
apt_get_waiting() {
  local status errfile lock left_ms
  errfile=$(mktemp)
  while true; do
    status=0
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=0 "$@" \
      2> "$errfile" || status=$?
    grep -Ev "$lock_pattern" "$errfile" >&2 || true
    ((status != 0)) || break
    lock=$(grep -Eo "$held_lock_pattern" "$errfile" | head -n1 || true)
    left_ms=$((deadline_ms - $(now_ms)))
    if [[ -z "$lock" ]] || grep -q -- ' - open (' "$errfile" || ((left_ms <= 0)); then
      grep -E "$lock_pattern" "$errfile" >&2 || true
      rm -f "$errfile"
      return "$status"
    fi
    if [[ "$announced" != *" $lock "* ]]; then
      echo "Waiting for another package manager to release $lock, up to $(((left_ms + 999) / 1000)) more seconds..."
      announced+="$lock "
    fi
    if ((left_ms >= 1000)); then sleep 1; else sleep "0.$(printf %03d "$left_ms")"; fi
  done
  rm -f "$errfile"
}
apt_get_waiting update -qq || give_up $?
apt_get_waiting install -y -q --no-install-recommends "${missing[@]}" || give_up $?
