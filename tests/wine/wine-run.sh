#!/usr/bin/env bash
# Runs a Windows program under the test run's own Wine prefix and virtual display.
# The prefix and the display come from wine-env.sh, which the wine_session fixture starts.
#
# Now and then this Wine fails to start a program at all ("failed to start", or start.exe's
# "ShellExecuteEx failed", which it prints on standard output), before any of its code
# runs; such a start is tried again, at most twice. The program's own failures are never
# retried. Both streams are kept in files and passed on after each attempt, so the check
# sees them both.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=/dev/null
source "$here/wine-env.sh"
output="$(mktemp)"
errors="$(mktemp)"
trap 'rm -f "$output" "$errors"' EXIT
for attempt in 1 2 3; do
  wine "$@" >"$output" 2>"$errors"
  status=$?
  cat "$output"
  cat "$errors" >&2
  if [ "$status" -eq 0 ] || [ "$attempt" -eq 3 ] ||
    ! grep -qE "wine: failed to start|ShellExecuteEx failed" "$output" "$errors"; then
    exit "$status"
  fi
  echo "wine-run: the program did not start (attempt $attempt); trying again" >&2
  sleep 1
done
