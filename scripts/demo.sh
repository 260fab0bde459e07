#!/usr/bin/env bash
# The demo: builds the stub, wraps a small sample folder into a self-extractor and runs
# it under Wine with the AUTO switch and a target folder, reading what the main dialog
# shows through the test driver, then closes it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" >/dev/null
work="$root/build/demo"
rm -rf "$work/sample" "$work/target" "$work/sample.zip" "$work/demo.exe"
mkdir -p "$work/sample/docs" "$work/target"
echo "Tarvel Self-Extractor demo" > "$work/sample/readme.txt"
printf 'line one\nline two\n' > "$work/sample/docs/notes.txt"
(cd "$work/sample" && zip -qrX "$work/sample.zip" .)

"$root/build/host/tools/sfxpack/sfxpack" --stub "$root/build/cross/tarvelsfx.exe" \
  --zip "$work/sample.zip" --out "$work/demo.exe" \
  --about 'Tarvel Self-Extractor demo archive' --command 'readme.txt'
echo "made $work/demo.exe ($(stat -c %s "$work/demo.exe") bytes) from:"
unzip -l "$work/sample.zip" | sed 's/^/  /'

state="$work/wine-session"
"$root/tests/wine/session.sh" start "$state" >/dev/null
trap '"$root/tests/wine/session.sh" stop "$state"' EXIT
export TARVEL_WINE_STATE="$state"
winpath() { printf 'Z:%s' "${1//\//\\}"; }

echo "running demo.exe /auto $(winpath "$work/target") under Wine"
"$root/tests/wine/wine-run.sh" "$root/build/cross/tests/wine/driver.exe" \
  run "\"$(winpath "$work/demo.exe")\" /auto $(winpath "$work/target")" expect-quiet-exit 0
echo "demo.exe ended with exit code 0"
echo "contents of the target folder $work/target:"
(cd "$work/target" && find . -mindepth 1 | sort | sed 's/^/  /')
