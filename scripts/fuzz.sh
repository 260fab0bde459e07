#!/usr/bin/env bash
# Runs one fuzz target of the host tree (build it first: scripts/build.sh) for as long
# as one likes, keeping its corpus from one run to the next.
#   scripts/fuzz.sh TARGET [SECONDS] [CORPUS_DIR]
# TARGET is inflate, archive_run, spanned_run or startup. SECONDS 0 (the default) runs
# until the fuzzer is stopped (Ctrl-C). CORPUS_DIR (default build/fuzz/TARGET) is seeded
# on first use. An input that fails is written to CORPUS_DIR-artifacts/; it belongs, once
# the fault is fixed, in tests/fuzz/regressions/TARGET/, which the host tests replay.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:?usage: scripts/fuzz.sh TARGET [SECONDS] [CORPUS_DIR]}"
seconds="${2:-0}"
corpus="${3:-$root/build/fuzz/$target}"
bin="$root/build/host/tests/host"
fuzz="$root/tests/fuzz"
case "$target" in
inflate) seeds=("$bin/inflate_fuzz_seeds") max_len=4096 dictionary=() ;;
archive_run | spanned_run) seeds=("$fuzz/make_archive_seeds.sh" "$bin/make_fuzz_seeds" "$root/build/host/tools/sfxpack/sfxpack" "$target")
  max_len=8192 dictionary=(-dict="$fuzz/archive.dict") ;;
startup) seeds=("$fuzz/make_archive_seeds.sh" "$bin/make_fuzz_seeds" "$root/build/host/tools/sfxpack/sfxpack" "$target")
  max_len=8192 dictionary=(-dict="$fuzz/startup.dict") ;;
*) echo "unknown target: $target (inflate, archive_run, spanned_run, startup)" >&2; exit 2 ;;
esac
if [ ! -d "$corpus" ] || [ -z "$(ls -A "$corpus")" ]; then
  mkdir -p "$corpus"
  "${seeds[@]}" "$corpus"
fi
mkdir -p "$corpus-artifacts"
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
exec "$bin/${target}_fuzzer" "$corpus" -max_total_time="$seconds" -timeout=10 -max_len="$max_len" \
  "${dictionary[@]}" -artifact_prefix="$corpus-artifacts/" -print_final_stats=1
