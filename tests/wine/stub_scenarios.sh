#!/usr/bin/env bash
# End-to-end scenarios of the stub under Wine: each builds its self-extractor with sfxpack
# from a small sample archive made here, starts it through the test driver and checks
# what the user sees and how the program ends.
#   stub_scenarios.sh SCENARIO WORK_ROOT STUB SFXPACK DRIVER
# Each scenario is one run of the stub with several checks.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=/dev/null
source "$here/scenario_common.sh" "$@"

header_corrupt="Tarvel Self-Extractor header corrupt.  Possible cause:  bad disk or file transfer error"
incomplete=$'This is an incomplete self-extractor;\nplease re-create the file and try again.'
command_label="When &done unzipping open: "

rm -rf "$work"
mkdir -p "$work/sample/sub"
echo "hello from the archive" > "$work/sample/readme.txt"
echo "second member" > "$work/sample/sub/data.txt"
(cd "$work/sample" && zip -qrX "$work/sample.zip" .)

# pack_sample NAME [sfxpack options...]: builds $work/NAME from the stub and the sample archive.
pack_sample() {
  local name="$1"
  shift
  "$sfxpack" --stub "$stub" --zip "$work/sample.zip" --out "$work/$name" "$@"
}

# Changes one byte of a file in place (all its bits inverted).
flip_byte() {
  local file="$1" offset="$2" byte
  byte=$(od -An -tu1 -j "$offset" -N1 "$file" | tr -d ' ')
  printf "$(printf '\\%03o' $((byte ^ 255)))" |
    dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}

intro_text() { printf 'To unzip all files in %s to the specified folder press the Unzip button.' "$1"; }
help_text() {
  printf 'To unzip all files in %s press the "Unzip" button. Files will be unzipped to the folder specified in the "Unzip To Folder" field. This folder will be created if it does not exist.\n\nYou can also unzip this file with a standard zip utility like Tarvel.' "$1"
}

case "$scenario" in
info_box)
  # "-info" shows the info text before the completeness check (the file is incomplete)
  # and the pre-prompt.
  pack_sample info.exe --info 'Info text\nsecond line' --preprompt 'not shown' --options 0x80000 --incomplete
  drive run "\"$(windows_path "$work/info.exe")\" -info" \
    wait-box expect-title "$title" expect-text $'Info text\nsecond line' \
    expect-icon none expect-buttons IDOK press IDOK expect-exit 0
  ;;
incomplete_file)
  # Completeness word 0: message 0 with the stop icon, then the end without the dialog.
  pack_sample incomplete.exe --incomplete --preprompt 'not shown'
  drive run "\"$(windows_path "$work/incomplete.exe")\"" \
    wait-box expect-title "$title" expect-text "$incomplete" \
    expect-icon stop expect-buttons IDOK press IDOK expect-exit 0
  ;;
header_corrupt)
  # A changed byte of the DOS header: the header-corrupt box, then the end.
  pack_sample corrupt.exe
  flip_byte "$work/corrupt.exe" 48
  drive run "\"$(windows_path "$work/corrupt.exe")\"" \
    wait-box expect-title "$title" expect-text "$header_corrupt" \
    expect-icon stop expect-buttons IDOK press IDOK expect-exit 0
  ;;
header_from_section_table)
  # With option 0x800 the check starts at the section table: the same changed DOS header
  # byte passes, and the main dialog opens; with no command configured its check box is
  # hidden and the long-command line stays empty.
  pack_sample sections.exe --options 0x800
  flip_byte "$work/sections.exe" 48
  drive run "\"$(windows_path "$work/sections.exe")\"" \
    wait-dialog expect-title "$title - sections.exe" \
    expect-control 101 "$(intro_text sections.exe)" expect-hidden 111 expect-control 103 "" \
    press IDCANCEL expect-exit 0
  ;;
preprompt_ok)
  # Bit 0x100000 alone still gives an OK box; with 0x10 it carries the caption. OK goes on
  # to the main dialog, whose title the caption does not change without 0x40000.
  pack_sample preprompt-ok.exe --preprompt 'Read this first.\nSecond line.' \
    --caption 'Setup Caption' --options 0x100010
  drive run "\"$(windows_path "$work/preprompt-ok.exe")\"" \
    wait-box expect-title "Setup Caption" expect-text $'Read this first.\nSecond line.' \
    expect-icon none expect-buttons IDOK press IDOK \
    wait-dialog expect-title "$title - preprompt-ok.exe" press IDCANCEL expect-exit 0
  ;;
preprompt_ok_cancel)
  # Bits 0x80000 and 0x100000: OK and Cancel. Without 0x10 the caption is not loaded, so
  # the box carries the program title. Cancel ends the program without the dialog.
  pack_sample preprompt-okcancel.exe --preprompt 'Continue?' --caption 'Not loaded' --options 0x180000
  drive run "\"$(windows_path "$work/preprompt-okcancel.exe")\"" \
    wait-box expect-title "$title" expect-text "Continue?" expect-icon none \
    expect-buttons IDOK,IDCANCEL press IDCANCEL expect-exit 0
  ;;
preprompt_yes_no)
  # Bit 0x80000 alone: Yes and No; with 0x10 and an empty caption the title stays the
  # program title. No ends the program without the dialog.
  pack_sample preprompt-yesno.exe --preprompt 'Install now?' --options 0x80010
  drive run "\"$(windows_path "$work/preprompt-yesno.exe")\"" \
    wait-box expect-title "$title" expect-text "Install now?" expect-icon none \
    expect-buttons IDYES,IDNO press IDNO expect-exit 0
  ;;
dialog_configured)
  # A program name of 24 characters is shown in the intro text; a command of 10 characters
  # is appended to the check box label; the configured folder fills the field.
  name=tarvel-configured-24.exe
  folder='C:\Tarvel Test\Unzipped'
  pack_sample "$name" --folder "$(sfx_text "$folder")" --command readme.txt \
    --about 'About this archive.\nSecond line.'
  drive run "\"$(windows_path "$work/$name")\"" \
    wait-dialog expect-title "$title - $name" \
    expect-control 101 "$(intro_text "$name")" \
    expect-control 106 "$folder" \
    expect-control 111 "${command_label}readme.txt" expect-control 103 "" \
    press 112 wait-box expect-title "$title" expect-text $'About this archive.\nSecond line.' \
    expect-icon none expect-buttons IDOK press IDOK \
    wait-dialog press 104 wait-box expect-title "$title" expect-text "$(help_text "$name")" \
    expect-icon none expect-buttons IDOK press IDOK \
    wait-dialog press IDCANCEL expect-exit 0
  ;;
dialog_long_name)
  # A program name of 25 characters gives "this self-extractor file" in the intro text while
  # the title and the Help text carry it whole; a command of 11 characters goes to its own
  # line; with no folder configured, TMP (its final backslash removed) fills the field.
  name=tarvel-long-name-25ch.exe
  pack_sample "$name" --command 'setup11.exe'
  drive env TMP 'C:\tarvel-tmp-folder\' env TEMP 'C:\not-this-one' \
    run "\"$(windows_path "$work/$name")\"" \
    wait-dialog expect-title "$title - $name" \
    expect-control 101 "$(intro_text "this self-extractor file")" \
    expect-control 106 'C:\tarvel-tmp-folder' \
    expect-control 111 "$command_label" expect-control 103 "setup11.exe" \
    press 104 wait-box expect-text "$(help_text "$name")" press IDOK \
    wait-dialog press IDCANCEL expect-exit 0
  ;;
auto_folder)
  # "-auto FOLDER": the folder from the command line takes the place of the configured
  # one, and the archive is extracted there by itself; the dialog ends without a box.
  name=auto-folder.exe
  pack_sample "$name" --folder 'C:\\configured'
  drive run "\"$(windows_path "$work/$name")\" -auto $(windows_path "$work/auto-out")" \
    expect-quiet-exit 0
  check_text "$work/auto-out/readme.txt" "hello from the archive"
  check_text "$work/auto-out/sub/data.txt" "second member"
  ;;
auto_folder_quoted)
  # "/Auto" in any case, a quoted folder with a space and more words after it: the folder
  # is the text between the quotes.
  name=auto-quoted.exe
  pack_sample "$name" --folder 'C:\\configured'
  drive run "\"$(windows_path "$work/$name")\" /Auto \"$(windows_path "$work/auto out")\" more words" \
    expect-quiet-exit 0
  check_text "$work/auto out/readme.txt" "hello from the archive"
  ;;
noauto_keeps_configured_folder)
  # NOAUTO wins over the unattended option bit and leaves the configured folder; nothing
  # is extracted until Unzip is pressed.
  name=noauto.exe
  pack_sample "$name" --folder "$(sfx_text "$(windows_path "$work/noauto-out")")" --options 0x200
  drive run "\"$(windows_path "$work/$name")\" /noauto" \
    wait-dialog expect-control 106 "$(windows_path "$work/noauto-out")" sleep 2000 \
    expect-control 109 "" expect-default 1 press 2 expect-exit 0
  if [ -e "$work/noauto-out" ]; then
    echo "FAIL: $work/noauto-out was made although NOAUTO was given"
    exit 1
  fi
  echo "ok: nothing was extracted"
  ;;
old_windows)
  # Wine reports Windows 3.1 to this one program: the version box, then the end without
  # the completeness check (the file is incomplete too) or the dialog.
  name=old-windows.exe
  pack_sample "$name" --incomplete
  "$here/wine-run.sh" reg add "HKCU\\Software\\Wine\\AppDefaults\\$name" /v Version /d win31 /f >/dev/null
  drive run "\"$(windows_path "$work/$name")\"" \
    wait-box expect-title "$title" \
    expect-text "This 32-bit self-extracting Zip file requires Windows 95, 98, NT, or 2000." \
    expect-icon none expect-buttons IDOK press IDOK expect-exit 0
  ;;
bad_end_record)
  # The end-record offset names bytes that are no end record: message 39, then the end.
  pack_sample bad-end.exe --end-record-offset 64
  drive run "\"$(windows_path "$work/bad-end.exe")\"" \
    wait-box expect-title "$title" \
    expect-text "Zip file is damaged, truncated, or has been changed since it was created.   If you downloaded this file, try downloading again." \
    expect-icon stop expect-buttons IDOK press IDOK expect-exit 0
  ;;
*)
  echo "unknown scenario: $scenario" >&2
  exit 2
  ;;
esac
