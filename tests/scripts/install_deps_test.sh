#!/usr/bin/env bash
# scripts/install-deps.sh against stand-ins for dpkg-query, apt-get, sudo and id, so that it
# holds whoever runs it: root runs apt-get itself, a user goes through sudo, and a user without
# sudo (or whose password sudo refuses) is told what to install as root; the wait for a package
# lock that another process holds keeps within its budget to a second and says once per lock
# that it waits; a lock that cannot be opened at all is not waited for; the run-time helpers
# that cannot be installed are named with what they disable, and only a missing build package
# ends the script with an error.
#   install_deps_test.sh <source folder>
set -uo pipefail
source_dir=$(cd "${1:?source folder}" && pwd)
script="$source_dir/scripts/install-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

now_ms() { local t=${EPOCHREALTIME//[!0-9]/}; echo $((10#$t / 1000)); }
fail() { echo "FAIL [$case_name] $*"; failures=$((failures + 1)); }

# The PATH the script runs with: the few programs it uses and the stand-ins; sudo is in a
# folder of its own, on the PATH only of the cases that have it.
bin="$work/bin"
sudo_bin="$work/sudo-bin"
mkdir -p "$bin" "$sudo_bin"
for tool in bash env grep mktemp rm sleep head cat cut wc tee; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
# id: the script runs as the user FAKE_UID says (0: root), whoever runs the test.
cat > "$bin/id" <<'STAND_IN'
#!/bin/bash
[[ "$*" == -u ]] || { echo "id stand-in: unexpected arguments: $*" >&2; exit 2; }
echo "$FAKE_UID"
STAND_IN
# sudo: logs its call in FAKE_DIR/sudo.calls, then runs the command as the same user, or
# refuses as sudo does after three wrong passwords when FAKE_SUDO_REFUSES is set.
cat > "$sudo_bin/sudo" <<'STAND_IN'
#!/bin/bash
echo "$*" >> "$FAKE_DIR/sudo.calls"
if [[ -n "${FAKE_SUDO_REFUSES:-}" ]]; then echo "sudo: 3 incorrect password attempts" >&2; exit 1; fi
exec "$@"
STAND_IN
# dpkg-query: every package is installed but those in FAKE_MISSING.
cat > "$bin/dpkg-query" <<'STAND_IN'
#!/bin/bash
package=${!#}
[[ " $FAKE_MISSING " == *" $package "* ]] && exit 1
printf 'install ok installed'
STAND_IN
# apt-get: FAKE_DIR/<verb>.locks lists "<until ms> <lock message>" lines, each lock held until
# that many milliseconds after apt-get's first call (-1: never released), in order;
# FAKE_DIR/<verb>.fail, when present, holds the error of a failure that is no lock. Each call
# is logged in FAKE_DIR/calls.
cat > "$bin/apt-get" <<'STAND_IN'
#!/bin/bash
t=${EPOCHREALTIME//[!0-9]/}; now=$((10#$t / 1000))
verb=""
for a in "$@"; do [[ "$a" == update || "$a" == install ]] && verb=$a; done
echo "$now $*" >> "$FAKE_DIR/calls"
read -r first _ < "$FAKE_DIR/calls"
if [[ -f "$FAKE_DIR/$verb.locks" ]]; then
  while read -r until message; do
    if ((until < 0 || now - first < until)); then printf '%b\n' "$message" >&2; exit 100; fi
  done < "$FAKE_DIR/$verb.locks"
fi
if [[ -f "$FAKE_DIR/$verb.fail" ]]; then cat "$FAKE_DIR/$verb.fail" >&2; exit 100; fi
echo "apt-get $verb done"
STAND_IN
chmod +x "$bin/dpkg-query" "$bin/apt-get" "$bin/id" "$sudo_bin/sudo"

# apt-get's lines on a lock that another process holds, and on one it cannot open.
declare -A messages=(
  [lists]='E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)\nE: Unable to lock directory /var/lib/apt/lists/'
  [archives]='E: Could not get lock /var/cache/apt/archives/lock. It is held by process 4242 (apt-get)\nE: Unable to lock directory /var/cache/apt/archives/'
  [frontend]='E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)\nE: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?'
  [denied]='E: Could not open lock file /var/lib/apt/lists/lock - open (13: Permission denied)\nE: Unable to lock directory /var/lib/apt/lists/'
)

# Runs the script as $1 (root; sudo: a user with sudo; refused: a user whose password sudo
# refuses; nosudo: a user without sudo) with FAKE_MISSING=$2, PAKVUE_APT_LOCK_WAIT=$3 and
# arguments $4...; leaves status, out, err, the waited time (from apt-get's first call to the
# script's end) and the numbers of apt-get and sudo calls.
run_case() {
  local who=$1 missing=$2 budget=$3 uid=1000 path="$bin:$sudo_bin" refuses=""
  shift 3
  case $who in
    root) uid=0 ;;
    refused) refuses=1 ;;
    nosudo) path=$bin ;;
  esac
  status=0
  FAKE_UID=$uid FAKE_SUDO_REFUSES=$refuses FAKE_MISSING=$missing FAKE_DIR=$fake \
    PAKVUE_APT_LOCK_WAIT=$budget PATH=$path \
    "$bin/bash" "$script" "$@" > "$fake/out" 2> "$fake/err" || status=$?
  local end first
  end=$(now_ms)
  first=$(head -n1 "$fake/calls" 2>/dev/null | cut -d' ' -f1)
  waited_ms=$((end - ${first:-$end}))
  out=$(<"$fake/out")
  err=$(<"$fake/err")
  apt_calls=$(cat "$fake/calls" 2>/dev/null | wc -l)
  sudo_calls=$(cat "$fake/sudo.calls" 2>/dev/null | wc -l)
}
new_case() {
  case_name=$1
  fake="$work/$case_name"
  mkdir -p "$fake"
}
count() { grep -c -- "$1" <<< "$2" || true; }

# -- the lock wait, run as a user with sudo: <name> <budget s> <update locks> <install locks>
#    <expected status 0/1> <expected waiting lines> <least wait ms> <most wait ms>; a lock
#    "lists@1500" is held until 1.5 s after apt-get's first call, "lists@forever" is never
#    released.
lock_cases=(
  "a_lock_never_released 5 lists@forever - 1 1 4500 6000"
  "no_budget 0 lists@forever - 1 0 0 1000"
  "each_lock_released_in_turn 20 lists@1500 frontend@3000,archives@4500 0 3 4000 20000"
  "a_lock_held_twice_is_said_once 20 lists@1000 lists@1000,archives@2000,lists@3000 0 2 2500 20000"
  "a_lock_that_cannot_be_opened 20 denied@forever - 1 0 0 1000"
)
for row in "${lock_cases[@]}"; do
  read -r name budget update_locks install_locks want_status want_lines least most <<< "$row"
  new_case "$name"
  for verb in update install; do
    spec=$update_locks; [[ $verb == install ]] && spec=$install_locks
    [[ $spec == - ]] && continue
    IFS=, read -ra locks <<< "$spec"
    for lock in "${locks[@]}"; do
      at=${lock#*@}; [[ $at == forever ]] && until=-1 || until=$at
      echo "$until ${messages[${lock%@*}]}" >> "$fake/$verb.locks"
    done
  done
  run_case sudo "cmake" "$budget"
  ((want_status == 0 ? status == 0 : status != 0)) || fail "status $status"
  lines=$(count "^Waiting for another package manager" "$out")
  ((lines == want_lines)) || fail "$lines waiting lines, not $want_lines:"$'\n'"$out"
  ((waited_ms >= least && waited_ms <= most)) || fail "waited $waited_ms ms, not within $least..$most"
  if ((want_status == 0)); then
    [[ $(count "lock" "$err") == 0 ]] || fail "lock lines shown after success: $err"
  else
    [[ $(count "/var/lib/apt/lists/lock" "$err") == 1 ]] || fail "the lock's line not shown once: $err"
  fi
  [[ $(count "Timeout=0" "$(<"$fake/calls")") == $(wc -l < "$fake/calls") ]] \
    || fail "apt-get was let wait for the dpkg lock itself"
  ((apt_calls > 0 && sudo_calls == apt_calls)) || fail "$apt_calls apt-get calls, $sudo_calls through sudo"
  echo "[$name] status $status, $lines waiting lines, waited $waited_ms ms"
done

# -- who installs: <name>|<who (see run_case)>|<expected status 0/1>|<apt-get calls>|
#    <sudo calls>|<a line said>|<a text not said>; cmake is missing, apt-get installs it.
who_cases=(
  "root_runs_apt_get_itself|root|0|2|0|Installing: cmake|sudo"
  "a_user_runs_apt_get_through_sudo|sudo|0|2|2|Installing them needs root: sudo asks for your password.|not installed"
  "a_refused_password_stops_at_once|refused|1|0|1|sudo: 3 incorrect password attempts|Waiting"
  "without_sudo_the_root_command_is_said|nosudo|1|0|0|  su -c 'apt-get update && apt-get install -y --no-install-recommends cmake'|Installing:"
)
for row in "${who_cases[@]}"; do
  IFS='|' read -r name who want_status want_apt want_sudo said unsaid <<< "$row"
  new_case "$name"
  run_case "$who" "cmake" 5
  ((want_status == 0 ? status == 0 : status != 0)) || fail "status $status"$'\n'"$out"$'\n'"$err"
  ((apt_calls == want_apt && sudo_calls == want_sudo)) \
    || fail "$apt_calls apt-get calls, $sudo_calls sudo calls, not $want_apt and $want_sudo"
  grep -qxF -- "$said" <<< "$out"$'\n'"$err" || fail "not said: $said"$'\n'"$out"$'\n'"$err"
  [[ "$out$err" != *"$unsaid"* ]] || fail "said: $unsaid"$'\n'"$out"$'\n'"$err"
  if ((want_status != 0)); then
    [[ "$err" == *"Building Pakvue needs: cmake."* ]] || fail "the build package not named: $err"
  fi
  echo "[$name] status $status, $apt_calls apt-get calls, $sudo_calls sudo calls"
done

# -- what is missing: <name> <who (see run_case)> <missing packages> <expected status 0/1>
#    <named helpers>; the helpers cannot be installed: apt-get fails, sudo refuses or is absent.
helper_cases=(
  "only_helpers_missing:nosudo:xchm dillo:0:xchm dillo"
  "every_helper_missing:refused:xchm xdg-utils dillo:0:xchm xdg-utils dillo"
  "a_build_package_missing_too:root:xchm cmake:1:"
)
for row in "${helper_cases[@]}"; do
  IFS=: read -r name who missing want_status named <<< "$row"
  new_case "$name"
  printf '%b\n' "E: Failed to fetch http://deb.debian.org/debian/dists/bookworm/InRelease  Temporary failure resolving 'deb.debian.org'" > "$fake/update.fail"
  run_case "$who" "$missing" 5 --run
  ((want_status == 0 ? status == 0 : status != 0)) || fail "status $status"$'\n'"$err"
  for p in xchm xdg-utils dillo; do
    want=0; [[ " $named " == *" $p "* ]] && want=1
    [[ $(count "^  without $p:" "$err") == "$want" ]] || fail "without $p said $(count "^  without $p:" "$err") times:"$'\n'"$err"
  done
  if ((want_status != 0)); then
    [[ "$err" == *"Building Pakvue needs: cmake."* ]] || fail "the build package not named: $err"
  fi
  echo "[$name] status $status"
done

# Nothing missing: nothing installed, no root asked, not even of a user with sudo.
new_case nothing_missing
run_case sudo "" 5 --run
if ((status != 0)) || [[ -e "$fake/calls" || -e "$fake/sudo.calls" || -n "$out$err" ]]; then
  fail "status $status, out: $out $err"
fi

((failures == 0)) && echo "all cases passed"
exit $((failures != 0))
