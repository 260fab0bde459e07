#!/usr/bin/env bash
# The demo: builds the stub, wraps a sample folder of real files from this machine into
# a self-extractor, runs it unattended under Wine into a target folder, and shows every
# extracted file beside its source: size, modification time and whether the bytes match.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh" >/dev/null
work="$root/build/demo"
sample="$work/sample"
target="$work/target"
rm -rf "$sample" "$target" "$work/sample.zip" "$work/demo.exe"
mkdir -p "$sample/licenses" "$sample/docs/zip" "$sample/programs" "$sample/empty folder"

# Real files, copied with their times: licence texts, a package's documentation (a
# compressed changelog among it) and a program.
cp -p /usr/share/common-licenses/GPL-3 /usr/share/common-licenses/Apache-2.0 "$sample/licenses/"
cp -p /usr/share/doc/zip/copyright /usr/share/doc/zip/changelog.Debian.gz "$sample/docs/zip/"
cp -p "$(command -v zip)" "$sample/programs/"
printf 'Tarvel Self-Extractor demo: these files came out of demo.exe.\n' > "$sample/read me.txt"
: > "$sample/docs/empty file.txt"
# ZIP keeps times in steps of two seconds: the sample's times are made even so that
# the extracted times can equal them exactly.
find "$sample" -type f | while read -r file; do
  seconds=$(stat -c %Y "$file")
  touch -d "@$((seconds - seconds % 2))" "$file"
done
(cd "$sample" && zip -qrX "$work/sample.zip" .)

"$root/build/host/tools/sfxpack/sfxpack" --stub "$root/build/cross/tarvelsfx.exe" \
  --zip "$work/sample.zip" --out "$work/demo.exe" --about 'Tarvel Self-Extractor demo archive'
echo "made $work/demo.exe ($(stat -c %s "$work/demo.exe") bytes; the stub is $(stat -c %s "$root/build/cross/tarvelsfx.exe")) from:"
unzip -l "$work/sample.zip" | sed 's/^/  /'

state="$work/wine-session"
"$root/tests/wine/session.sh" start "$state" >/dev/null
trap '"$root/tests/wine/session.sh" stop "$state"' EXIT
export TARVEL_WINE_STATE="$state"
winpath() { printf 'Z:%s' "${1//\//\\}"; }

echo
echo "running: wine demo.exe /auto $(winpath "$target")"
"$root/tests/wine/wine-run.sh" "$root/build/cross/tests/wine/driver.exe" \
  run "\"$(winpath "$work/demo.exe")\" /auto $(winpath "$target")" expect-quiet-exit 0 >/dev/null
echo "demo.exe extracted unattended and ended with exit code 0, without a message box"
echo
printf '%-36s %9s  %-19s  %-19s  %s\n' "file" "bytes" "source time" "extracted time" "bytes equal"
status=0
while read -r file; do
  relative="${file#"$sample"/}"
  copy="$target/$relative"
  if [ -d "$file" ]; then
    [ -d "$copy" ] && same="folder made" || { same="MISSING"; status=1; }
    printf '%-36s %9s  %-19s  %-19s  %s\n' "$relative/" "" "" "" "$same"
    continue
  fi
  when() { [ -e "$1" ] && date -d "@$(stat -c %Y "$1")" '+%Y-%m-%d %H:%M:%S' || echo "(missing)"; }
  if cmp -s "$file" "$copy" && [ "$(stat -c %Y "$file")" = "$(stat -c %Y "$copy")" ]; then
    same="yes, times equal"
  else
    same="NO"
    status=1
  fi
  printf '%-36s %9s  %-19s  %-19s  %s\n' "$relative" "$(stat -c %s "$file")" "$(when "$file")" \
    "$(when "$copy")" "$same"
done < <(find "$sample" -mindepth 1 | sort)
exit $status
