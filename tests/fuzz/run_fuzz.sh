#!/usr/bin/env bash
# Makes a fresh seed corpus and runs a fuzz target for a bounded time.
#   run_fuzz.sh FUZZER WORK SECONDS MAX_LEN DICTIONARY SEED_COMMAND...
# DICTIONARY is a libFuzzer dictionary, or - for none. The seed command is run with the
# seed folder as its last argument. Any crash, sanitizer report, failed check or hang
# (over 10 s on one input) fails.
set -euo pipefail
fuzzer="$1" work="$2" seconds="$3" max_len="$4" dictionary="$5"
shift 5
options=()
[ "$dictionary" = - ] || options+=(-dict="$dictionary")
rm -rf "$work"
mkdir -p "$work/corpus" "$work/artifacts" "$work/seeds"
"$@" "$work/seeds"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
"$fuzzer" "$work/corpus" "$work/seeds" -max_total_time="$seconds" -timeout=10 -max_len="$max_len" \
  "${options[@]}" -artifact_prefix="$work/artifacts/" -print_final_stats=1 2>"$work/fuzz.log" || {
  tail -n 60 "$work/fuzz.log"
  exit 1
}
tail -n 12 "$work/fuzz.log"
