#!/usr/bin/env bash
# End-to-end spanned sets under Wine: sets written by sfxpack into one folder per disk,
# drive A: a removable drive whose disk the test driver changes while the stub waits at
# its prompt (insert-disk, through Wine's mount manager, which reads the new label at
# once). Drive A: is removed again when the scenario ends.
#   spanned_scenarios.sh SCENARIO WORK_ROOT STUB SFXPACK DRIVER
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=/dev/null
source "$here/scenario_common.sh" "$@"

fixture() { python3 "$here/spanned_fixture.py" "$@"; }
trap 'drive remove-drive a >/dev/null 2>&1 || true' EXIT

target_root="$WINEPREFIX/drive_c/x"
target="C:\\x\\$scenario"
set_dir="$work/set"
rm -rf "$work" "${target_root:?}/$scenario"
mkdir -p "$work" "$target_root"

ask() { printf 'Please insert disk %d in drive A:.' "$1"; }
no_disk() {
  printf 'The disk in the drive appears to be\nmissing or has an incorrect label.\nInsert disk number %d.' "$1"
}

# The crafted set (see spanned_fixture.py): 4096 archive bytes a disk, three disks.
volume_size=4096
crafted() {  # [sfxpack options...]
  fixture tree "$work/tree"
  fixture zip "$work/crafted.zip" "$work/tree"
  "$sfxpack" --stub "$stub" --zip "$work/crafted.zip" --volumes "$set_dir" --volume-size "$volume_size" \
    --folder "${target//\\/\\\\}" "$@"
}
# The steps that answer the prompts for disks 2 and 3 with the right disks.
next_disks=(
  wait-box expect-title "$title" expect-text "$(ask 2)" expect-buttons IDOK,IDCANCEL expect-icon none
  insert-disk a "$set_dir/disk2" press IDOK
  wait-box expect-text "$(ask 3)" insert-disk a "$set_dir/disk3" press IDOK
)
compare() { archives compare "$work/tree" "$target_root/$scenario"; }

case "$scenario" in
exe_volumes)
  # Three disks of .EXE volumes, run unattended: a member's data runs on from disk 1 to
  # disk 2 and a local header is cut by disk 2's end.
  crafted --exe-volumes
  fixture layout "$work/crafted.zip" "$volume_size" "$set_dir"/disk{1,2,3}/SETUP.EXE
  drive insert-disk a "$set_dir/disk1" run "A:\\SETUP.EXE /auto $target" "${next_disks[@]}" expect-quiet-exit 0
  compare
  ;;
zip_volumes)
  # The same archive as .ZIP volumes beside the program on disk 1, through the dialog:
  # the meter stands in place of the status line from the start (seen while the prompt
  # for disk 2 waits), and the success box counts every file.
  crafted
  fixture layout "$work/crafted.zip" "$volume_size" "$set_dir"/disk{1,2,3}/SETUP.ZIP
  drive insert-disk a "$set_dir/disk1" run "A:\\SETUP.EXE" \
    wait-dialog press 1 wait-box expect-text "$(ask 2)" \
    wait-dialog expect-visible 201 expect-hidden 109 "${next_disks[@]}" \
    wait-box expect-text "4 file(s) unzipped successfully" press IDOK \
    wait-dialog expect-control 109 "4 file(s) unzipped successfully" press 2 expect-exit 0
  compare
  ;;
sample_tree)
  # The extraction tests' sample tree written by Info-ZIP zip, over three or more disks
  # of .ZIP volumes: deflated members of every size cross the disks.
  archives tree "$work/tree"
  (cd "$work/tree" && zip -qr -6 "$work/sample.zip" .)
  size=$(($(stat -c %s "$work/sample.zip") / 3 + 4096))
  "$sfxpack" --stub "$stub" --zip "$work/sample.zip" --volumes "$set_dir" --volume-size "$size"
  disks=$(find "$set_dir" -mindepth 1 -maxdepth 1 -name 'disk*' | wc -l)
  [ "$disks" -ge 3 ] || fail "the sample set has $disks disks"
  steps=(insert-disk a "$set_dir/disk1" run "A:\\SETUP.EXE /auto $target")
  for ((disk = 2; disk <= disks; ++disk)); do
    steps+=(wait-box expect-text "$(ask "$disk")" insert-disk a "$set_dir/disk$disk" press IDOK)
  done
  drive "${steps[@]}" expect-quiet-exit 0
  compare
  ;;
descriptor_at_disk_start)
  # Python's zipfile writes every member with a data descriptor; one.bin's data fills
  # disk 1 to its end, and its descriptor begins disk 2, as other spanning tools put it.
  fixture tree "$work/tree"
  rmdir "$work/tree/empty"   # no folder entries in this writer's archive
  archives pyzip "$work/described.zip" "$work/tree" descriptors
  size=$(fixture data-end "$work/described.zip" one.bin)
  "$sfxpack" --stub "$stub" --zip "$work/described.zip" --volumes "$set_dir" --volume-size "$size" \
    --descriptor-at-disk-start
  fixture descriptor-layout "$work/described.zip" one.bin "$set_dir"/disk{1,2}/SETUP.ZIP
  [ ! -d "$set_dir/disk3" ] || fail "the set has more than two disks"
  drive insert-disk a "$set_dir/disk1" run "A:\\SETUP.EXE /auto $target" \
    wait-box expect-text "$(ask 2)" insert-disk a "$set_dir/disk2" press IDOK expect-quiet-exit 0
  compare
  ;;
descriptor_cut_0 | descriptor_cut_6 | unsigned_descriptor_cut_0 | unsigned_descriptor_cut_6)
  # a.txt's data ends disk 1 and its data descriptor is cut by the disk's end after 0 or
  # 6 of its bytes (the CRC-32 0x02014B50 in it reads "PK\1\2", the signature that ends
  # a spanned walk): the rest is read at the start of disk 2, after its prompt, and every
  # member after it is extracted. Unsigned: every descriptor in its first form, 12 bytes
  # without the signature; e.txt's then opens with its CRC-32, 0x08074B50, which reads as
  # the signature.
  cut=${scenario##*descriptor_cut_}
  mode=descriptors
  [ "${scenario#unsigned_}" = "$scenario" ] || mode=unsigned-descriptors
  fixture crc-tree "$work/tree"
  archives pyzip "$work/described.zip" "$work/tree" "$mode"
  size=$(($(fixture data-end "$work/described.zip" a.txt) + cut))
  "$sfxpack" --stub "$stub" --zip "$work/described.zip" --volumes "$set_dir" --volume-size "$size" \
    --descriptor-cut "$cut"
  fixture descriptor-layout "$work/described.zip" a.txt "$set_dir"/disk{1,2}/SETUP.ZIP "$cut"
  [ ! -d "$set_dir/disk3" ] || fail "the set has more than two disks"
  drive insert-disk a "$set_dir/disk1" run "A:\\SETUP.EXE /auto $target" \
    wait-box expect-text "$(ask 2)" insert-disk a "$set_dir/disk2" press IDOK expect-quiet-exit 0
  compare
  ;;
pypipe_refused)
  # Python's zipfile on a pipe leaves each file's sizes to its data descriptor: a.txt,
  # the first member, has data, so the run ends with a box at it before anything is
  # made and before disk 2 is asked for. Disk 1 ends 2000 bytes into b.bin's data.
  archives streamed-tree "$work/tree"
  archives pyzip "$work/piped.zip" "$work/tree" pipe
  size=$(($(fixture data-end "$work/piped.zip" b.bin) - 1000))
  "$sfxpack" --stub "$stub" --zip "$work/piped.zip" --volumes "$set_dir" --volume-size "$size"
  fixture data-layout "$work/piped.zip" b.bin "$set_dir"/disk{1,2}/SETUP.ZIP 2000
  [ ! -d "$set_dir/disk3" ] || fail "the set has more than two disks"
  drive insert-disk a "$set_dir/disk1" run "A:\\SETUP.EXE /auto $target" \
    wait-box expect-title "$title" expect-text "Unsupported compression method" expect-icon stop \
    expect-buttons IDOK press IDOK expect-exit 0
  [ ! -d "$target_root/$scenario" ] || [ -z "$(find "$target_root/$scenario" -mindepth 1 -print -quit)" ] ||
    fail "made before the refused member: $(find "$target_root/$scenario" -mindepth 1)"
  echo "ok: the first member refused, nothing made"
  ;;
pypipe_empty_cut_0 | pypipe_empty_cut_6)
  # The same writer's archive of empty files and folders; disk 1 ends after e.txt's name
  # and 0 or 6 bytes of its data descriptor, which holds the CRC-32 and sizes of 0 that
  # make it an empty file: the rest is read at the start of disk 2, after its prompt, and
  # b/c.txt after it. The directory's records fill disk 2 and more, but the walk ends at
  # the first of them: disk 2 is the last one asked for.
  cut=${scenario##*_cut_}
  archives empty-tree "$work/tree"
  archives pyzip "$work/empty.zip" "$work/tree" pipe
  size=$(($(fixture data-end "$work/empty.zip" e.txt) + cut))
  "$sfxpack" --stub "$stub" --zip "$work/empty.zip" --volumes "$set_dir" --volume-size "$size" \
    --descriptor-cut "$cut"
  fixture descriptor-layout "$work/empty.zip" e.txt "$set_dir"/disk{1,2}/SETUP.ZIP "$cut"
  drive insert-disk a "$set_dir/disk1" run "A:\\SETUP.EXE /auto $target" \
    wait-box expect-text "$(ask 2)" insert-disk a "$set_dir/disk2" press IDOK expect-quiet-exit 0
  compare
  ;;
pypipe_stray_bytes_cut_14)
  # The same writer: data.bin's data opens with 12 zero bytes, which read as an empty
  # member's descriptor, then "AB" and "PK\1\2"; disk 1 ends 14 bytes into it, so disk 2
  # opens with "PK\1\2". A record that does not fit on a disk is begun again on the next,
  # so the "AB" left on disk 1 would have to be the start of that signature: it is not,
  # no record follows the 12 bytes, and data.bin is refused after the prompt for disk 2.
  # Taken as empty, it would end the walk there in success, last.txt never made. The
  # disks are small, so the set has more than two; the run asks for none after disk 2.
  mkdir -p "$work/src"
  : > "$work/src/first.txt"
  { head -c 12 /dev/zero; printf 'ABPK\001\002'; printf 'text after the signature\n'; } > "$work/src/data.bin"
  printf 'the member after data.bin\n' > "$work/src/last.txt"
  archives pipe-members "$work/piped.zip" first.txt="$work/src/first.txt" data.bin="$work/src/data.bin" \
    last.txt="$work/src/last.txt"
  size=$(($(fixture data-end "$work/piped.zip" data.bin) - $(stat -c %s "$work/src/data.bin") + 14))
  "$sfxpack" --stub "$stub" --zip "$work/piped.zip" --volumes "$set_dir" --volume-size "$size"
  fixture data-layout "$work/piped.zip" data.bin "$set_dir"/disk{1,2}/SETUP.ZIP 14
  drive insert-disk a "$set_dir/disk1" run "A:\\SETUP.EXE /auto $target" \
    wait-box expect-text "$(ask 2)" insert-disk a "$set_dir/disk2" press IDOK \
    wait-box expect-title "$title" expect-text "Unsupported compression method" expect-icon stop \
    expect-buttons IDOK press IDOK expect-exit 0
  for name in data.bin last.txt; do
    [ ! -e "$target_root/$scenario/$name" ] || fail "$name was made"
  done
  echo "ok: data.bin refused, neither it nor last.txt made"
  ;;
pypipe_folder_with_data)
  # The same writer's folder entry d/ with 4 bytes of data, its sizes left 0 for the data
  # descriptor, then the empty e.txt; disk 1 ends right after the 4 bytes and disk 2 opens
  # with the folder's 16-byte descriptor (sfxpack keeps a folder entry's data and
  # descriptor on the disk of its header, so the descriptor is moved over to disk 2). The
  # entry is refused, after the prompt for disk 2, before the folder is made; the later
  # disks of the set are never asked for.
  mkdir -p "$work/src"
  printf 'data' > "$work/src/d.data"
  : > "$work/src/e.txt"
  archives pipe-members "$work/folder.zip" d/="$work/src/d.data" e.txt="$work/src/e.txt"
  size=$(($(fixture data-end "$work/folder.zip" d/) + 16))
  "$sfxpack" --stub "$stub" --zip "$work/folder.zip" --volumes "$set_dir" --volume-size "$size"
  volumes=()
  for ((disk = 1; disk <= $(find "$set_dir" -mindepth 1 -maxdepth 1 -name 'disk*' | wc -l); ++disk)); do
    volumes+=("$set_dir/disk$disk/SETUP.ZIP")
  done
  fixture move-to-next 16 "${volumes[@]}"
  fixture descriptor-layout "$work/folder.zip" d/ "$set_dir"/disk{1,2}/SETUP.ZIP
  drive insert-disk a "$set_dir/disk1" run "A:\\SETUP.EXE /auto $target" \
    wait-box expect-text "$(ask 2)" insert-disk a "$set_dir/disk2" press IDOK \
    wait-box expect-title "$title" expect-text "Unsupported compression method" expect-icon stop \
    expect-buttons IDOK press IDOK expect-exit 0
  [ ! -d "$target_root/$scenario" ] || [ -z "$(find "$target_root/$scenario" -mindepth 1 -print -quit)" ] ||
    fail "made for the refused folder entry: $(find "$target_root/$scenario" -mindepth 1)"
  echo "ok: the folder entry refused, nothing made"
  ;;
zippipe_descriptor_at_disk_start)
  # Info-ZIP's zip -0 writing to a pipe fills in each file's sizes but leaves its CRC-32
  # 0 in the local header, for the data descriptor after the data: every file is checked
  # against the descriptor's, also a.txt, whose descriptor begins disk 2 and holds a
  # CRC-32 that reads "PK\1\2" (and e.txt's one that reads as the descriptor's signature).
  fixture crc-tree "$work/tree"
  (cd "$work/tree" && zip -0 -qr - 0.bin a.txt b.txt c e.txt) | cat > "$work/piped.zip"
  fixture crc-left-zero "$work/piped.zip"
  size=$(fixture data-end "$work/piped.zip" a.txt)
  "$sfxpack" --stub "$stub" --zip "$work/piped.zip" --volumes "$set_dir" --volume-size "$size" \
    --descriptor-at-disk-start
  fixture descriptor-layout "$work/piped.zip" a.txt "$set_dir"/disk{1,2}/SETUP.ZIP
  [ ! -d "$set_dir/disk3" ] || fail "the set has more than two disks"
  drive insert-disk a "$set_dir/disk1" run "A:\\SETUP.EXE /auto $target" \
    wait-box expect-text "$(ask 2)" insert-disk a "$set_dir/disk2" press IDOK expect-quiet-exit 0
  compare
  ;;
wrong_disk)
  # Disk 3 where disk 2 is wanted: message 1 again, until disk 2 is in the drive.
  crafted
  drive insert-disk a "$set_dir/disk1" run "A:\\SETUP.EXE /auto $target" \
    wait-box expect-text "$(ask 2)" insert-disk a "$set_dir/disk3" press IDOK \
    wait-box expect-text "$(ask 2)" expect-buttons IDOK,IDCANCEL insert-disk a "$set_dir/disk2" press IDOK \
    wait-box expect-text "$(ask 3)" insert-disk a "$set_dir/disk3" press IDOK expect-quiet-exit 0
  compare
  ;;
unlabelled_retry)
  # A drive with no disk of the set (a folder without a label): message 4 with Abort,
  # Retry and Ignore; Retry once disk 2 is in the drive goes on.
  crafted
  mkdir -p "$work/no-label"
  drive insert-disk a "$set_dir/disk1" run "A:\\SETUP.EXE /auto $target" \
    wait-box expect-text "$(ask 2)" insert-disk a "$work/no-label" press IDOK \
    wait-box expect-title "$title" expect-text "$(no_disk 2)" expect-icon question \
    expect-buttons IDABORT,IDRETRY,IDIGNORE press IDRETRY \
    wait-box expect-text "$(no_disk 2)" insert-disk a "$set_dir/disk2" press IDRETRY \
    wait-box expect-text "$(ask 3)" insert-disk a "$set_dir/disk3" press IDOK expect-quiet-exit 0
  compare
  ;;
unlabelled_ignore)
  # Ignore takes the unlabelled disk in the drive as disk 2 and reads its volume file;
  # the next prompt, for disk 3, again finds no disk of the set.
  crafted
  mkdir -p "$work/disk2-unlabelled"
  cp "$set_dir/disk2/SETUP.ZIP" "$work/disk2-unlabelled/"
  drive insert-disk a "$set_dir/disk1" run "A:\\SETUP.EXE /auto $target" \
    wait-box expect-text "$(ask 2)" insert-disk a "$work/disk2-unlabelled" press IDOK \
    wait-box expect-text "$(no_disk 2)" press IDIGNORE \
    wait-box expect-text "$(no_disk 3)" insert-disk a "$set_dir/disk3" press IDRETRY expect-quiet-exit 0
  compare
  ;;
cancel)
  # Cancel at the prompt for disk 2 ends the run and the dialog without another box;
  # the member cut by disk 1's end keeps what was written of it, nothing after it is made.
  crafted
  drive insert-disk a "$set_dir/disk1" run "A:\\SETUP.EXE" \
    wait-dialog press 1 wait-box expect-text "$(ask 2)" press IDCANCEL expect-exit 0
  size=$(stat -c %s "$target_root/$scenario/one.bin")
  [ "$size" -lt 5000 ] || fail "one.bin was written whole ($size bytes)"
  leftovers=$(cd "$target_root/$scenario" && find . -mindepth 1 ! -name one.bin)
  [ -z "$leftovers" ] || fail "written after Cancel: $leftovers"
  echo "ok: one.bin keeps $size bytes, nothing else was written"
  # Abort at start-up, with no disk of the set in the drive: the program ends, exit code 0.
  mkdir -p "$work/program-unlabelled"
  cp "$set_dir/disk1/SETUP.EXE" "$work/program-unlabelled/"
  drive insert-disk a "$work/program-unlabelled" run "A:\\SETUP.EXE" \
    wait-box expect-title "$title" expect-text "$(no_disk 1)" expect-icon question \
    press IDABORT expect-exit 0
  ;;
later_disk)
  # Started from a copy of the program on disk 2: disk 1 is asked for first (its program
  # file holds the configuration), then the run asks for disks 2 and 3 in turn.
  crafted
  cp "$set_dir/disk1/SETUP.EXE" "$set_dir/disk2/"
  drive insert-disk a "$set_dir/disk2" run "A:\\SETUP.EXE /auto $target" \
    wait-box expect-title "$title" expect-text "$(ask 1)" expect-buttons IDOK,IDCANCEL \
    insert-disk a "$set_dir/disk1" press IDOK "${next_disks[@]}" expect-quiet-exit 0
  compare
  ;;
subfolder)
  # The program and the volumes in a subfolder of each disk; the labels stay at the root.
  crafted --exe-volumes
  for disk in 1 2 3; do
    mkdir -p "$set_dir/disk$disk/sfx.dir"
    mv "$set_dir/disk$disk/SETUP.EXE" "$set_dir/disk$disk/sfx.dir/"
  done
  drive insert-disk a "$set_dir/disk1" run "A:\\sfx.dir\\SETUP.EXE /auto $target" "${next_disks[@]}" \
    expect-quiet-exit 0
  compare
  ;;
*)
  echo "unknown scenario: $scenario" >&2
  exit 2
  ;;
esac
