#!/bin/sh
# The main job of `make run`: what the project can show so far.
set -eu
build=$1
exec "$build/harness/vokeri-harness" --info
