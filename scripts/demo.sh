#!/usr/bin/env bash
# The demo: builds the stub and runs it under Wine, reporting that it started and ended.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"
state="$root/build/demo/wine-session"
"$root/tests/wine/session.sh" start "$state" >/dev/null
trap '"$root/tests/wine/session.sh" stop "$state"' EXIT
export TARVEL_WINE_STATE="$state"
echo "starting tarvelsfx.exe under Wine"
set +e
"$root/tests/wine/wine-run.sh" "$root/build/cross/tarvelsfx.exe"
code=$?
set -e
echo "tarvelsfx.exe ended with exit code $code"
