#!/usr/bin/env bash
# Encrypted archives end to end under Wine: archives encrypted by Info-ZIP's zip -P and
# by 7z with ZipCrypto, extracted with the password typed into the password dialog; the
# dialog itself; a wrong password, Cancel, a missing option 0x100, the 254-character
# limit and the password kept for a second run. Where a wrong password must fail its
# check (a random encryption header lets one in 256 pass), the archive comes from the
# deterministic writer tests/support/encrypted_zip.py.
#   password_scenarios.sh SCENARIO WORK_ROOT STUB SFXPACK DRIVER
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=/dev/null
source "$here/scenario_common.sh" "$@"

password_title="Tarvel Self-Extractor - Password"
label=$'This self-extracting Zip file is password protected.\n\nPlease type the &password:'
encrypted_zip() { python3 "$here/../support/encrypted_zip.py" "$@"; }
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }

target_root="$WINEPREFIX/drive_c/x"
target_of() { printf 'C:\\x\\%s' "$1"; }

rm -rf "$work"
mkdir -p "$work" "$target_root"

# A small tree: text that deflates, 300 KB of noise that is stored (several input
# pieces), an empty file, nested and empty folders; every file with its own time.
make_tree() {
  local tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/sub/deep" "$tree/emptydir"
  for i in $(seq 200); do echo "line $i of an encrypted text"; done > "$tree/a.txt"
  head -c 300000 /dev/urandom > "$tree/sub/noise.bin"
  : > "$tree/empty.txt"
  printf 'deep\n' > "$tree/sub/deep/c.txt"
  touch -d '2021-05-06 10:20:30' "$tree/a.txt"
  touch -d '2021-06-07 11:21:32' "$tree/sub/noise.bin"
  touch -d '2021-07-08 12:22:34' "$tree/empty.txt"
  touch -d '2021-08-09 13:23:36' "$tree/sub/deep/c.txt"
}

# packed_tree NAME [sfxpack options...]: $work/NAME.exe holding the tree, encrypted by
# zip -P with the password "secret".
packed_tree() {
  local name="$1"
  shift
  make_tree
  (cd "$work/tree" && zip -qrX -P secret "$work/tree.zip" .)
  pack "$name" "$work/tree.zip" "$@"
  rm -rf "${target_root:?}/$name"
}

case "$scenario" in
writer_zip_stored | writer_zip_deflated | writer_7z_stored | writer_7z_deflated)
  # Unattended with option 0x100: the password dialog comes first; every byte, folder
  # and time of the tree comes back.
  make_tree
  zip="$work/tree.zip"
  case "$scenario" in
  writer_zip_stored) (cd "$work/tree" && zip -qrX -0 -P secret "$zip" .) ;;
  writer_zip_deflated) (cd "$work/tree" && zip -qrX -9 -P secret "$zip" .) ;;
  writer_7z_stored) (cd "$work/tree" && 7z a -tzip -mx=0 -psecret -mem=ZipCrypto "$zip" . >/dev/null) ;;
  writer_7z_deflated) (cd "$work/tree" && 7z a -tzip -mx=9 -psecret -mem=ZipCrypto "$zip" . >/dev/null) ;;
  esac
  pack tree "$zip" --options 0x100
  rm -rf "${target_root:?}/$scenario"
  drive run "$(exe_of tree) /auto $(target_of "$scenario")" \
    wait-titled "$password_title" set-text 402 secret press 1 expect-quiet-exit 0
  archives compare "$work/tree" "$target_root/$scenario"
  ;;
dialog)
  # The dialog: its title, label, field and buttons, centred on the screen although
  # the main dialog was moved away; OK on the empty field keeps it; then the password.
  packed_tree dialog --options 0x100 --folder "$(sfx_text "$(target_of dialog)")"
  drive run "$(exe_of dialog)" \
    wait-titled "$title - dialog.exe" move-window 0 0 press 1 \
    wait-titled "$password_title" expect-control 401 "$label" expect-control 402 "" expect-line-height 402 13 \
    expect-buttons 1,2 expect-centred \
    send-command 1 expect-shown \
    set-text 402 secret press 1 \
    wait-box expect-text "4 file(s) unzipped successfully" press IDOK \
    wait-titled "$title - dialog.exe" press 2 expect-exit 0
  archives compare "$work/tree" "$target_root/dialog"
  ;;
wrong_password)
  # The same letters in another case: "Incorrect password specified", no file, the end.
  printf 'secret text\n' > "$work/a.txt"
  encrypted_zip "$work/wrong.zip" "$(hex secret)" --wrong "$(hex Secret)" "a.txt=$work/a.txt"
  pack wrong "$work/wrong.zip" --options 0x100
  rm -rf "${target_root:?}/wrong"
  drive run "$(exe_of wrong) /auto $(target_of wrong)" \
    wait-titled "$password_title" set-text 402 Secret press 1 \
    wait-box expect-title "$title" expect-text "Incorrect password specified" expect-icon stop \
    expect-buttons IDOK press IDOK expect-exit 0
  [ ! -e "$target_root/wrong/a.txt" ] || fail "a.txt was created"
  echo "ok: nothing extracted"
  ;;
cancel)
  # Cancel: back to the main dialog with no run; Unzip works again and asks again.
  packed_tree cancel --options 0x100 --folder "$(sfx_text "$(target_of cancel)")"
  drive run "$(exe_of cancel)" \
    wait-titled "$title - cancel.exe" press 1 \
    wait-titled "$password_title" press 2 \
    wait-titled "$title - cancel.exe" expect-control 109 "" expect-hidden 201 press 1 \
    wait-titled "$password_title" press 2 \
    wait-titled "$title - cancel.exe" press 2 expect-exit 0
  [ ! -e "$target_root/cancel" ] || fail "the target folder was made"
  echo "ok: no run"
  ;;
no_password_option)
  # An encrypted archive without option 0x100: no question, and the first encrypted
  # member ends the run with "No password specified".
  packed_tree plain
  drive run "$(exe_of plain) /auto $(target_of plain)" \
    wait-box expect-title "$title" expect-text "No password specified" expect-icon stop \
    press IDOK expect-exit 0
  ;;
length_limit)
  # The field is read with room for 254 characters: 300 typed, of which the first 254
  # are the password, extract; a password of 255 characters cannot be given.
  printf 'limit text\n' > "$work/a.txt"
  p254=$(python3 -c 'print("".join("abcdefghijklmnopqrstuvwxyz0123456789"[i % 36] for i in range(254)))')
  p255="${p254}Z"
  (cd "$work" && zip -qX -P "$p254" "$work/p254.zip" a.txt)
  pack p254 "$work/p254.zip" --options 0x100
  rm -rf "${target_root:?}/p254"
  drive run "$(exe_of p254) /auto $(target_of p254)" \
    wait-titled "$password_title" set-text 402 "${p254}$(printf 'X%.0s' $(seq 46))" press 1 \
    expect-quiet-exit 0
  check_text "$target_root/p254/a.txt" "limit text"
  encrypted_zip "$work/p255.zip" "$(hex "$p255")" --wrong "$(hex "$p254")" "a.txt=$work/a.txt"
  pack p255 "$work/p255.zip" --options 0x100
  rm -rf "${target_root:?}/p255"
  drive run "$(exe_of p255) /auto $(target_of p255)" \
    wait-titled "$password_title" set-text 402 "$p255" press 1 \
    wait-box expect-text "Incorrect password specified" press IDOK expect-exit 0
  ;;
second_run)
  # A second Unzip asks again only when the last member of the run before was
  # encrypted; when it does not ask, it uses the password typed before.
  for name in a b c; do printf '%s text\n' "$name" > "$work/$name.txt"; done
  encrypted_zip "$work/last_plain.zip" "$(hex secret)" \
    "a.txt=$work/a.txt" "b.txt=$work/b.txt,stored" "c.txt=$work/c.txt,plain"
  encrypted_zip "$work/last_encrypted.zip" "$(hex secret)" \
    "a.txt=$work/a.txt,plain" "b.txt=$work/b.txt" "c.txt=$work/c.txt,stored"
  for name in last_plain last_encrypted; do
    pack "$name" "$work/$name.zip" --options 0x100 --folder "$(sfx_text "$(target_of "$name")")"
    rm -rf "${target_root:?}/$name"
  done
  success="3 file(s) unzipped successfully"
  first_run=(press 1 wait-titled "$password_title" set-text 402 secret press 1
    wait-box expect-text "$success" press IDOK)
  # No dialog this time: a password dialog would keep the success box from coming.
  drive run "$(exe_of last_plain)" \
    wait-titled "$title - last_plain.exe" "${first_run[@]}" \
    wait-titled "$title - last_plain.exe" set-check 102 1 timeout 120 press 1 \
    wait-box expect-text "$success" press IDOK \
    wait-titled "$title - last_plain.exe" press 2 expect-exit 0
  drive run "$(exe_of last_encrypted)" \
    wait-titled "$title - last_encrypted.exe" "${first_run[@]}" \
    wait-titled "$title - last_encrypted.exe" set-check 102 1 press 1 \
    wait-titled "$password_title" set-text 402 secret press 1 \
    wait-box expect-text "$success" press IDOK \
    wait-titled "$title - last_encrypted.exe" press 2 expect-exit 0
  for name in last_plain last_encrypted; do
    check_text "$target_root/$name/a.txt" "a text"
    check_text "$target_root/$name/c.txt" "c text"
  done
  ;;
*)
  echo "unknown scenario: $scenario" >&2
  exit 2
  ;;
esac
