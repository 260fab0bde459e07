#!/usr/bin/env bash
# Runs both decoder benchmarks on one corpus: the host one (-O2, against zlib), which
# builds the corpus and saves it, then the 32-bit Windows one under Wine (the decoder as
# the stub builds it, against mingw zlib). Needs both trees built (scripts/build.sh).
#   run_decoder_benches.sh [SECONDS_PER_ROW]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-1}"
corpus="$root/build/bench-corpus"
rm -rf "$corpus"
mkdir -p "$corpus"
"$root/build/host/bench/decoder_bench" --seconds "$seconds" --save-corpus "$corpus"
echo

state="$root/build/bench-wine-session"
"$root/tests/wine/session.sh" start "$state" >/dev/null
trap '"$root/tests/wine/session.sh" stop "$state" >/dev/null' EXIT
export TARVEL_WINE_STATE="$state"
"$root/tests/wine/wine-run.sh" "$root/build/cross/decoder_bench_windows.exe" \
  "Z:${corpus//\//\\}" "$seconds"
