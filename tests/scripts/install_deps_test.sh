#!/usr/bin/env bash
# scripts/install-deps.sh against stand-ins for dpkg-query and apt-get (and no sudo): the wait
# for a package lock that another process holds keeps within its budget to a second and says
# once per lock that it waits; a lock that cannot be opened at all is not waited for; the
# run-time helpers that cannot be installed are named with what they disable, and only a
# missing build package ends the script with an error.
#   install_deps_test.sh <source folder>
set -uo pipefail
source_dir=$(cd "${1:?source folder}" && pwd)
script="$source_dir/scripts/install-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

now_ms() { local t=${EPOCHREALTIME//[!0-9]/}; echo $((10#$t / 1000)); }
fail() { echo "FAIL [$case_name] $*"; failures=$((failures + 1)); }

# The PATH the script runs with: the few programs it uses, the stand-ins, and no sudo.
bin="$work/bin"
mkdir -p "$bin"
for tool in bash env grep mktemp rm sleep id head cat cut wc tee; do
  ln -s "$(command -v "$tool")" "$bin/$tool"
done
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
chmod +x "$bin/dpkg-query" "$bin/apt-get"

# apt-get's lines on a lock that another process holds, and on one it cannot open.
declare -A messages=(
  [lists]='E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)\nE: Unable to lock directory /var/lib/apt/lists/'
  [archives]='E: Could not get lock /var/cache/apt/archives/lock. It is held by process 4242 (apt-get)\nE: Unable to lock directory /var/cache/apt/archives/'
  [frontend]='E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)\nE: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?'
  [denied]='E: Could not open lock file /var/lib/apt/lists/lock - open (13: Permission denied)\nE: Unable to lock directory /var/lib/apt/lists/'
)

# Runs the script with FAKE_MISSING=$1, PAKVUE_APT_LOCK_WAIT=$2 and arguments $3...; leaves
# status, out, err and the waited time (from apt-get's first call to the script's end).
run_case() {
  local missing=$1 budget=$2
  shift 2
  status=0
  FAKE_MISSING=$missing FAKE_DIR=$fake PAKVUE_APT_LOCK_WAIT=$budget PATH=$bin \
    "$bin/bash" "$script" "$@" > "$fake/out" 2> "$fake/err" || status=$?
  local end first
  end=$(now_ms)
  first=$(head -n1 "$fake/calls" 2>/dev/null | cut -d' ' -f1)
  waited_ms=$((end - ${first:-$end}))
  out=$(<"$fake/out")
  err=$(<"$fake/err")
}
new_case() {
  case_name=$1
  fake="$work/$case_name"
  mkdir -p "$fake"
}
count() { grep -c -- "$1" <<< "$2" || true; }

# -- the lock wait: <name> <budget s> <update locks> <install locks> <expected status 0/1>
#    <expected waiting lines> <least wait ms> <most wait ms>; a lock "lists@1500" is held
#    until 1.5 s after apt-get's first call, "lists@forever" is never released.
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
  run_case "cmake" "$budget"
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
  echo "[$name] status $status, $lines waiting lines, waited $waited_ms ms"
done

# -- what is missing: <name> <missing packages> <expected status 0/1> <named helpers>
#    apt-get cannot install (run as root: "permission denied"; as a user: no sudo).
helper_cases=(
  "only_helpers_missing:xchm dillo:0:xchm dillo"
  "every_helper_missing:xchm xdg-utils dillo:0:xchm xdg-utils dillo"
  "a_build_package_missing_too:xchm cmake:1:"
)
for row in "${helper_cases[@]}"; do
  IFS=: read -r name missing want_status named <<< "$row"
  new_case "$name"
  printf '%b\n' "E: Could not open lock file /var/lib/dpkg/lock-frontend - open (13: Permission denied)" > "$fake/update.fail"
  run_case "$missing" 5 --run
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

# Nothing missing: nothing installed, no root asked.
new_case nothing_missing
run_case "" 5 --run
if ((status != 0)) || [[ -e "$fake/calls" || -n "$out$err" ]]; then fail "status $status, out: $out $err"; fi

((failures == 0)) && echo "all cases passed"
exit $((failures != 0))
