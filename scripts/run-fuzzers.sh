#!/bin/sh
# Runs every fuzz target in the given folder for the given number of seconds, all at
# once, each with its own corpus folder (seeded from fuzz/corpus/<name> when present).
# Fails when any target reports a finding: a crash, a report of any sanitizer (each
# stops its target), or an input that runs longer than a minute.
set -eu
folder=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}halt_on_error=1"
pids=""
for program in "$folder"/fuzz_*; do
  [ -x "$program" ] || continue
  name=$(basename "$program" | sed 's/^fuzz_//')
  corpus="$folder/corpus/$name"
  mkdir -p "$corpus"
  seeds=""
  [ -d "$root/fuzz/corpus/$name" ] && seeds="$root/fuzz/corpus/$name"
  echo "== fuzzing $name for ${seconds}s"
  "$program" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 -artifact_prefix="$folder/$name-" \
    "$corpus" $seeds > "$folder/$name.log" 2>&1 &
  pids="$pids $!:$name"
done
status=0
for entry in $pids; do
  pid=${entry%%:*}; name=${entry#*:}
  # A sanitizer report that did not stop its target (code built to recover) counts too.
  if wait "$pid" && ! grep -qE 'runtime error:|ERROR: [A-Za-z]+Sanitizer' "$folder/$name.log"; then
    echo "$name: no finding ($(grep -m1 'stat::number_of_executed_units' "$folder/$name.log" | awk '{print $2}') runs)"
  else
    echo "$name: FINDING, see $folder/$name.log"; tail -n 30 "$folder/$name.log"; status=1
  fi
done
exit $status
