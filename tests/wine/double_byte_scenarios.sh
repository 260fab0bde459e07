#!/usr/bin/env bash
# Names written on double-byte systems, end to end under Wine running with that system's
# code page (LANG ja_JP.UTF-8 gives 932, zh_TW.UTF-8 gives 950): archives whose names are
# stored in the code page, from Python's zipfile (deflated) and from bsdtar (stored),
# with folders and files whose characters carry the second bytes 0x5C and 0x7C, come
# back exactly under the names Windows shows for them; the password dialog opens with
# its double-byte font and takes the password; a program whose own name holds such a
# character finds its own folder; and a name with bytes the code page has no character
# for is refused before anything is made.
#   double_byte_scenarios.sh SCENARIO WORK_ROOT STUB SFXPACK DRIVER
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=/dev/null
source "$here/scenario_common.sh" "$@"

fixture() { python3 "$here/double_byte.py" "$@"; }
target_root="$WINEPREFIX/drive_c/x"
target_of() { printf 'C:\\x\\%s' "$1"; }
rm -rf "$work" "${target_root:?}/$scenario"
mkdir -p "$work" "$target_root"

# The scenario's code page and the locale that gives it to Wine.
case "$scenario" in
cp932_*) codepage=932 locale=ja_JP.UTF-8 ;;
cp950_*) codepage=950 locale=zh_TW.UTF-8 ;;
*) echo "unknown scenario: $scenario" >&2; exit 2 ;;
esac
locale -a | grep -qix "${locale/UTF-8/utf8}" ||
  fail "the locale $locale is missing (scripts/bootstrap.sh generates it)"
on_code_page() { LC_ALL="$locale" LANG="$locale" drive "$@"; }

case "$scenario" in
cp932_python | cp950_python | cp932_bsdtar | cp950_bsdtar)
  fixture tree "$work/tree" "$codepage"
  zip="$work/names.zip"
  case "$scenario" in
  *_python) fixture pyzip "$zip" "$work/tree" "$codepage" ;;
  *_bsdtar)
    (cd "$work/tree" && bsdtar --format zip --options "zip:compression=store,zip:hdrcharset=CP$codepage" \
      -cf "$zip" .)
    ;;
  esac
  fixture check "$zip" "$codepage"
  pack names "$zip"
  on_code_page run "$(exe_of names) /auto $(target_of "$scenario")" expect-quiet-exit 0
  archives compare "$work/tree" "$target_root/$scenario"
  ;;
cp932_program_name)
  # A program whose name ends in ソ (83 5C), after ア, makes its own folder current, so
  # the configured folder "." shows that folder.
  mkdir -p "$work/tree" "$work/program"
  printf 'x\n' > "$work/tree/a.txt"
  (cd "$work/tree" && zip -qX "$work/a.zip" a.txt)
  "$sfxpack" --stub "$stub" --zip "$work/a.zip" --out "$work/program/アソ.exe" --folder .
  on_code_page run "\"$(windows_path "$work/program/アソ.exe")\"" \
    wait-dialog expect-control 106 "$(windows_path "$work/program")" press 2 expect-exit 0
  ;;
cp950_unmapped_pair)
  # a\x81\x7F.t: code page 950 has no character for 81 7F, which Windows would make '?',
  # a wildcard that matches ab.t, already in the target folder. The name is refused
  # before anything is made: no overwrite question, ab.t keeps its bytes.
  mkdir -p "$target_root/$scenario"
  printf 'kept\n' > "$target_root/$scenario/ab.t"
  fixture raw-names "$work/unmapped.zip" 61817f2e74
  pack unmapped "$work/unmapped.zip"
  on_code_page run "$(exe_of unmapped) /auto $(target_of "$scenario")" \
    wait-box expect-title "$title" expect-icon stop expect-buttons IDOK press IDOK expect-quiet-exit 0
  check_text "$target_root/$scenario/ab.t" kept
  left=$(cd "$target_root/$scenario" && find . -mindepth 1 ! -name ab.t)
  [ -z "$left" ] || fail "made for a refused name: $left"
  ;;
cp932_password | cp950_password)
  # The field takes the double-byte font, "Helv" with a height of 14 pixels, which makes
  # its lines 14 pixels high (13 with the template's font, as the password scenarios
  # see on a single-byte code page).
  mkdir -p "$work/tree"
  printf 'protected\n' > "$work/tree/a.txt"
  (cd "$work/tree" && zip -qX -P secret "$work/secret.zip" a.txt)
  pack secret "$work/secret.zip" --options 0x100
  on_code_page run "$(exe_of secret) /auto $(target_of "$scenario")" \
    wait-titled "$title - Password" expect-line-height 402 14 \
    set-text 402 secret press 1 expect-quiet-exit 0
  check_text "$target_root/$scenario/a.txt" protected
  ;;
esac
