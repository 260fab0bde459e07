#!/usr/bin/env bash
# The command run after a successful extraction, end to end under Wine. A probe program
# (command_probe.exe, test tooling) records its command line and current folder in the
# file that TARVEL_PROBE_RECORD names; the stub must start it from the target folder
# with its arguments, through a registered "Install" verb under option 0x20000, and only
# from the target folder or the system's search path, never by a bare name from the
# program's own folder. "Run Tarvel" starts the registered archive manager
# (the probe again) directly.
#   command_scenarios.sh SCENARIO WORK_ROOT STUB SFXPACK DRIVER PROBE
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
probe="$6"
# shellcheck source=/dev/null
source "$here/scenario_common.sh" "$@"


target_root="$WINEPREFIX/drive_c/x/command"
target_of() { printf 'C:\\x\\command\\%s' "$1"; }

rm -rf "$work" "${target_root:?}/$scenario"
mkdir -p "$work" "$target_root/$scenario"

# zip_tree ZIP FILE...: the files of $work/app, as named, into ZIP.
zip_tree() {
  local zip="$1"
  shift
  rm -f "$zip"
  (cd "$work/app" && zip -qX "$zip" "$@")
}

# The record of the probe started by a run: the probe writes it whole once started.
record_of() { printf '%s' "$work/record-$1.txt"; }
record_env() { printf '%s' "$(windows_path "$(record_of "$1")")"; }
wait_record() {
  local file
  file="$(record_of "$1")"
  for _ in $(seq 1200); do
    [ -f "$file" ] && break
    sleep 0.1
  done
  [ -f "$file" ] || fail "the probe left no record $file"
  cat "$file"
}
# expect_record NAME LINE FOLDER: the probe ran with this command line from this folder.
expect_record() {
  local record line folder
  record="$(wait_record "$1")"
  line="$(printf '%s\n' "$record" | sed -n 's/^line=//p')"
  folder="$(printf '%s\n' "$record" | sed -n 's/^folder=//p')"
  [ "$line" = "$2" ] || fail "probe command line [$line], expected [$2]"
  [ "$folder" = "$3" ] || fail "probe folder [$folder], expected [$3]"
  echo "ok: the probe ran as [$line] in [$folder]"
}

mkdir -p "$work/app/tools"
cp "$probe" "$work/app/probe.exe"
cp "$probe" "$work/app/tools/probe.exe"
printf 'data\n' > "$work/app/data.txt"
printf 'notes\n' > "$work/app/notes.tvlnone"
printf 'setup\n' > "$work/app/setup.tvlinst"

# run_to_end NAME RECORD [driver steps before Unzip...]: Unzip through the dialog, the
# success box, then the dialog ends by itself.
run_to_end() {
  local name="$1" record="$2"
  shift 2
  drive env TARVEL_PROBE_RECORD "$(record_env "$record")" run "$(exe_of "$name")" \
    wait-dialog "$@" press 1 wait-box expect-text "$success" press IDOK expect-exit 0
}

case "$scenario" in
arguments_and_folder)
  # Started from the target folder with its arguments, whether named bare or by a
  # path inside the target folder.
  zip_tree "$work/app.zip" probe.exe tools/probe.exe data.txt
  success="3 file(s) unzipped successfully"
  folder="$(target_of "$scenario\\bare")"
  pack bare "$work/app.zip" --folder "$(sfx_text "$folder")" --command probe.exe \
    --arguments 'one "two three"'
  run_to_end bare bare
  expect_record bare "\"$folder\\probe.exe\" one \"two three\"" "$folder"
  folder="$(target_of "$scenario\\inside")"
  pack inside "$work/app.zip" --folder "$(sfx_text "$folder")" --command "$(sfx_text 'tools\probe.exe')" --arguments 'x'
  run_to_end inside inside
  # ".\" keeps the shell from searching anywhere but the current folder.
  expect_record inside "\".\\tools\\probe.exe\" x" "$folder"
  # Unattended: no box, the command starts all the same.
  folder="$(target_of "$scenario\\auto")"
  drive env TARVEL_PROBE_RECORD "$(record_env auto)" run "$(exe_of bare) /auto $folder" \
    expect-quiet-exit 0
  expect_record auto "\"$folder\\probe.exe\" one \"two three\"" "$folder"
  # No arguments: none are passed.
  folder="$(target_of "$scenario\\none")"
  pack none "$work/app.zip" --folder "$(sfx_text "$folder")" --command probe.exe
  run_to_end none none
  expect_record none "\"$folder\\probe.exe\"" "$folder"
  ;;
install_verb)
  # A file type registered in the test prefix with an "open" and an "Install" verb,
  # each starting the probe with the verb's name: option 0x20000 asks for "Install".
  probe_windows="$(windows_path "$probe")"
  wine reg add 'HKCR\.tvlinst' /ve /d TarvelProbeInstaller /f >/dev/null 2>&1
  for verb in open Install; do
    wine reg add "HKCR\\TarvelProbeInstaller\\shell\\$verb\\command" /ve \
      /d "\"$probe_windows\" $verb \"%1\"" /f >/dev/null 2>&1
  done
  zip_tree "$work/app.zip" setup.tvlinst data.txt
  success="2 file(s) unzipped successfully"
  for verb in Install open; do
    options=0x0
    [ "$verb" = Install ] && options=0x20000
    folder="$(target_of "$scenario\\$verb")"
    pack "$verb" "$work/app.zip" --folder "$(sfx_text "$folder")" --command setup.tvlinst \
      --options "$options"
    run_to_end "$verb" "$verb"
    expect_record "$verb" "\"$probe_windows\" $verb \"$folder\\setup.tvlinst\"" "$folder"
  done
  ;;
no_association)
  # A file type with no program: message 46 with the stop icon, and the dialog ends.
  zip_tree "$work/app.zip" notes.tvlnone
  pack notes "$work/app.zip" --folder "$(sfx_text "$(target_of "$scenario")")" --command notes.tvlnone
  drive run "$(exe_of notes)" wait-dialog press 1 \
    wait-box expect-text "1 file(s) unzipped successfully" press IDOK \
    wait-box expect-title "$title" \
    expect-text $'Cannot use command file notes.tvlnone\nWindows does not have a program associated to run with it.' \
    expect-icon stop expect-buttons IDOK press IDOK expect-exit 0
  ;;
missing_file)
  # A command that is nowhere: message 14 with code 2 and no icon, and the dialog ends.
  zip_tree "$work/app.zip" data.txt
  pack missing "$work/app.zip" --folder "$(sfx_text "$(target_of "$scenario")")" --command missing.exe
  drive run "$(exe_of missing)" wait-dialog press 1 \
    wait-box expect-text "1 file(s) unzipped successfully" press IDOK \
    wait-box expect-title "$title" expect-text "Error 2 running command missing.exe" \
    expect-icon none expect-buttons IDOK press IDOK expect-exit 0
  ;;
unchecked)
  # The check box cleared: nothing runs and the dialog stays. A run with the box set
  # afterwards starts the probe; by the time its record is there, the first run's
  # would be too.
  zip_tree "$work/app.zip" probe.exe data.txt
  success="2 file(s) unzipped successfully"
  folder="$(target_of "$scenario")"
  pack app "$work/app.zip" --folder "$(sfx_text "$folder")" --command probe.exe
  drive env TARVEL_PROBE_RECORD "$(record_env cleared)" run "$(exe_of app)" \
    wait-dialog set-check 111 0 press 1 wait-box expect-text "$success" press IDOK \
    wait-dialog expect-control 109 "$success" press 2 expect-exit 0
  rm -rf "${target_root:?}/$scenario"
  run_to_end app set
  expect_record set "\"$folder\\probe.exe\"" "$folder"
  [ ! -e "$(record_of cleared)" ] || fail "the probe ran with the check box cleared"
  echo "ok: nothing ran with the check box cleared"
  ;;
search_path)
  # A bare name that the run did not write is looked for on the system's search path,
  # never in the program's own folder.
  zip_tree "$work/app.zip" data.txt
  success="1 file(s) unzipped successfully"
  cp "$probe" "$work/tvlprobe.exe"   # beside the self-extractor
  folder="$(target_of "$scenario\\out")"
  pack beside "$work/app.zip" --folder "$(sfx_text "$folder")" --command tvlprobe.exe
  drive env TARVEL_PROBE_RECORD "$(record_env beside)" run "$(exe_of beside)" \
    wait-dialog press 1 wait-box expect-text "$success" press IDOK \
    wait-box expect-text "Error 2 running command tvlprobe.exe" press IDOK expect-exit 0
  # On PATH it is found, and started from the target folder.
  mkdir -p "$work/onpath"
  cp "$probe" "$work/onpath/tvlprobe.exe"
  path_folder="$(windows_path "$work/onpath")"
  rm -rf "${target_root:?}/$scenario"
  drive env PATH "C:\\windows\\system32;C:\\windows;$path_folder" \
    env TARVEL_PROBE_RECORD "$(record_env onpath)" run "$(exe_of beside)" \
    wait-dialog press 1 wait-box expect-text "$success" press IDOK expect-exit 0
  expect_record onpath "\"$path_folder\\tvlprobe.exe\"" "$folder"
  [ ! -e "$(record_of beside)" ] || fail "the probe beside the program ran"
  # Paths are the builder's choice and go to the shell as they stand, from the target
  # folder: one folder up, and one rooted on the current drive.
  rm -rf "${target_root:?}/$scenario/out"
  cp "$probe" "$target_root/$scenario/tvlprobe.exe"
  pack climb "$work/app.zip" --folder "$(sfx_text "$folder")" --command "$(sfx_text '..\tvlprobe.exe')"
  run_to_end climb climb
  expect_record climb '"..\tvlprobe.exe"' "$folder"
  rooted='\x\command\search_path\tvlprobe.exe'
  rm -rf "${target_root:?}/$scenario/out"
  pack rooted "$work/app.zip" --folder "$(sfx_text "$folder")" --command "$(sfx_text "$rooted")"
  run_to_end rooted rooted
  expect_record rooted "\"$rooted\"" "$folder"
  ;;
archive_manager)
  # "Run Tarvel" starts the registered archive manager (here the probe) directly, on
  # the program's own path, from the program's own folder; the dialog ends.
  probe_windows="$(windows_path "$probe")"
  wine reg add 'HKCR\tarvel\shell\open\command' /ve /d "\"$probe_windows\" \"%1\"" /f >/dev/null 2>&1
  zip_tree "$work/app.zip" data.txt
  pack manager "$work/app.zip"
  status=0
  drive env TARVEL_PROBE_RECORD "$(record_env manager)" run "$(exe_of manager)" \
    wait-dialog press 113 expect-exit 0 || status=$?
  wine reg delete 'HKCR\tarvel' /f >/dev/null 2>&1
  [ "$status" -eq 0 ] || fail "the driver failed"
  expect_record manager "\"$probe_windows\" \"$(windows_path "$work/manager.exe")\"" "$(windows_path "$work")"
  ;;
folder_change_fails)
  # An empty archive makes no target folder, which then cannot become the current
  # folder: "Error changing to "Unzip To" folder", nothing runs and the dialog stays.
  python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1], "w").close()' "$work/empty.zip"
  pack empty "$work/empty.zip" --folder "$(sfx_text "$(target_of "$scenario\\never")")" --command probe.exe
  success="0 file(s) unzipped successfully"
  drive env TARVEL_PROBE_RECORD "$(record_env empty)" run "$(exe_of empty)" \
    wait-dialog press 1 wait-box expect-text "$success" press IDOK \
    wait-box expect-text 'Error changing to "Unzip To" folder' expect-icon none press IDOK \
    wait-dialog expect-control 109 "$success" press 2 expect-exit 0
  ;;
*)
  echo "unknown scenario: $scenario" >&2
  exit 2
  ;;
esac
