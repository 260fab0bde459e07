#!/usr/bin/env bash
# The extraction benchmark (not a test): one ZIP archive of over 100 MiB of real files
# from this machine (zip -6), extracted best of 3 by
#   - the self-extractor made from it, unattended under Wine ("/auto FOLDER"),
#   - refunzip.exe, the zlib-based reference extractor, under the same Wine,
#   - native unzip, for scale.
# Every run starts from an empty folder, and every result is compared with the source
# files (contents, and modification times within the 2 seconds of a DOS time). Prints
# each leg's times and the ratio self-extractor/refunzip of the best times. Exits non-zero
# when a leg fails, gives wrong files or (the self-extractor) does not end in time.
#   bench/extract_bench.sh          builds first (scripts/build.sh)
#   STUB_TIMEOUT=SECONDS            bound on one self-extractor run (default: the larger
#                                   of 120 s and 10 times refunzip's first run)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs=3
work="$root/build/extract_bench"
log="$work/build.log"
mkdir -p "$work"

"$root/scripts/build.sh" >"$log" 2>&1 || { cat "$log" >&2; exit 1; }
sfxpack="$root/build/host/tools/sfxpack/sfxpack"
stub="$root/build/cross/tarvelsfx.exe"
refunzip="$root/build/cross/tools/refunzip/refunzip.exe"
keeper="$root/build/cross/tests/wine/session_keeper.exe"

# The inputs: the files, their archive and the self-extractor (option 0x2: overwrite
# without asking).
source_tree="$work/source"
archive="$work/bench.zip"
sfx="$work/bench.exe"
"$root/bench/gather_bench_files.sh" "$source_tree"
rm -f "$archive" "$sfx"
(cd "$source_tree" && zip -q -6 -r -X "$archive" .)
"$sfxpack" --stub "$stub" --zip "$archive" --out "$sfx" --options 0x2

state="$work/wine-session"
"$root/tests/wine/session.sh" start "$state" "$keeper" >/dev/null
trap '"$root/tests/wine/session.sh" stop "$state"' EXIT
export TARVEL_WINE_STATE="$state"
wine_run="$root/tests/wine/wine-run.sh"
winpath() { printf 'Z:%s' "${1//\//\\}"; }

# "PATH<TAB>MTIME" for every file below a folder, sorted.
file_times() { (cd "$1" && find . -type f -printf '%P\t%T@\n' | LC_ALL=C sort); }
file_times "$source_tree" > "$work/source.times"

# Compares an extracted folder with the source tree; prints what differs.
check_result() {
  local folder="$1"
  diff -r -q "$source_tree" "$folder" | head -5 || return 1
  file_times "$folder" | LC_ALL=C join -t $'\t' "$work/source.times" - |
    awk -F'\t' '{ d = $3 - $2; if (d < -2 || d > 2) { print "time of " $1 " differs"; bad = 1 } }
                END { exit bad }' | head -5
}

# Runs one leg's command once with a fresh output folder; records the seconds it took in
# the leg's list. Returns the command's status (124 when the timeout ended it).
declare -A times
timed_run() {
  local leg="$1" folder="$2"
  shift 2
  rm -rf "$folder"
  mkdir -p "$folder"
  local start="$EPOCHREALTIME" status=0
  "$@" >"$work/$leg.out" 2>&1 || status=$?
  local end="$EPOCHREALTIME"
  times[$leg]+="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }') "
  return $status
}

failed=0
stub_state=ok
stub_timeout="${STUB_TIMEOUT:-}"
for run in $(seq "$runs"); do
  out="$work/out_refunzip"
  if ! timed_run refunzip "$out" "$wine_run" "$refunzip" "$(winpath "$archive")" "$(winpath "$out")" ||
     ! check_result "$out"; then
    echo "refunzip run $run failed:" >&2; cat "$work/refunzip.out" >&2; failed=1
  fi
  if [ -z "$stub_timeout" ]; then
    stub_timeout="$(echo "${times[refunzip]}" | awk '{ t = int($1 * 10) + 1; print (t > 120 ? t : 120) }')"
  fi

  out="$work/out_stub"
  if [ "$stub_state" = ok ]; then
    status=0
    timed_run stub "$out" timeout -k 10 "$stub_timeout" "$wine_run" "$sfx" /auto "$(winpath "$out")" ||
      status=$?
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
      stub_state="did not end within $stub_timeout s"
    elif [ "$status" -ne 0 ]; then
      stub_state="ended with exit code $status"
    elif ! check_result "$out"; then
      stub_state="left files that differ from the source"
    fi
  fi

  out="$work/out_unzip"
  if ! timed_run unzip "$out" unzip -q -o "$archive" -d "$out" || ! check_result "$out"; then
    echo "unzip run $run failed:" >&2; cat "$work/unzip.out" >&2; failed=1
  fi
done

best() { echo "$1" | tr ' ' '\n' | grep . | sort -n | head -1; }
files="$(find "$source_tree" -type f | wc -l)"
folders="$(find "$source_tree" -mindepth 1 -type d | wc -l)"
printf 'extraction benchmark: %s files in %s folders, %.1f MB (%.1f MB as zip -6), best of %d\n' \
  "$files" "$folders" "$(du -sb "$source_tree" | awk '{ print $1 / 1e6 }')" \
  "$(stat -c %s "$archive" | awk '{ print $1 / 1e6 }')" "$runs"
leg_line() { printf '  %-32s best %7.2f s   runs: %s\n' "$1" "$(best "$2")" "$2"; }
if [ "$stub_state" = ok ]; then
  leg_line "self-extractor /auto (Wine)" "${times[stub]}"
else
  printf '  %-32s %s (no figure)\n' "self-extractor /auto (Wine)" "$stub_state"
  failed=1
fi
leg_line "refunzip, zlib (Wine)" "${times[refunzip]}"
leg_line "unzip (native)" "${times[unzip]}"
if [ "$stub_state" = ok ]; then
  awk -v s="$(best "${times[stub]}")" -v r="$(best "${times[refunzip]}")" \
    'BEGIN { printf "  ratio self-extractor/refunzip:   %.2f\n", s / r }'
fi
exit $failed
