#!/usr/bin/env bash
# Makes a fresh seed corpus and runs the decoder's fuzz target for a bounded time.
# Any crash, sanitizer report, failed check or hang (over 10 s on one input) fails.
set -euo pipefail
fuzzer="$1" seeds="$2" work="$3" seconds="${4:-55}"
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts"
mkdir -p "$work/seeds"
"$seeds" "$work/seeds"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
"$fuzzer" "$work/corpus" "$work/seeds" -max_total_time="$seconds" -timeout=10 -max_len=4096 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 2>"$work/fuzz.log" || {
  tail -n 60 "$work/fuzz.log"
  exit 1
}
tail -n 12 "$work/fuzz.log"
