#!/bin/sh
# Runs every benchmark program in the given folder; each prints its FIGURE lines.
set -eu
folder=$1
found=0
for program in "$folder"/bench_*; do
  [ -x "$program" ] || continue
  found=1
  echo "== $(basename "$program")"
  "$program" --benchmark_min_time=0.2
done
[ "$found" = 1 ] || echo "no benchmarks built in $folder"
