#!/usr/bin/env bash
# End-to-end extraction under Wine: archives written at test time by Info-ZIP zip, 7z,
# Python's zipfile and bsdtar, wrapped by sfxpack and extracted through the dialog or
# unattended; hostile and damaged archives, each of which must end with a clear box.
#   extract_scenarios.sh SCENARIO WORK_ROOT STUB SFXPACK DRIVER
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=/dev/null
source "$here/scenario_common.sh" "$@"


# Targets lie on drive C: of the session's prefix, where paths stay short enough for
# the 200-byte name.
target_root="$WINEPREFIX/drive_c/x"
target_of() { printf 'C:\\x\\%s' "$1"; }

rm -rf "$work"
mkdir -p "$work" "$target_root"

# unattended NAME: runs $work/NAME.exe with /auto into C:\x\NAME; it must end quietly.
unattended() {
  rm -rf "${target_root:?}/$1"
  drive run "\"$(windows_path "$work/$1.exe")\" /auto $(target_of "$1")" expect-quiet-exit 0
}

# ends_with_box NAME TEXT: $work/NAME.exe, run unattended into an empty C:\x\NAME, must
# end with a stop box of TEXT and its OK button alone.
ends_with_box() {
  rm -rf "${target_root:?}/$1"
  drive run "$(exe_of "$1") /auto $(target_of "$1")" \
    wait-box expect-title "$title" expect-text "$2" expect-icon stop expect-buttons IDOK press IDOK expect-exit 0
}

# refused NAME: $work/NAME.exe, run unattended, must end with the "Unsupported compression
# method" box before anything is made under C:\x\NAME.
refused() {
  ends_with_box "$1" "Unsupported compression method"
  [ ! -d "$target_root/$1" ] || [ -z "$(find "$target_root/$1" -mindepth 1 -print -quit)" ] ||
    fail "made before the refused member: $(find "$target_root/$1" -mindepth 1)"
}

sample_tree() {
  [ -d "$work/tree" ] || archives tree "$work/tree"
}

# A small tree for the dialog scenarios: three files whose contents tell them apart.
small_tree() {
  rm -rf "$work/small"
  mkdir -p "$work/small/sub"
  printf 'new a\n' > "$work/small/a.txt"
  printf 'new b\n' > "$work/small/b.txt"
  printf 'new c\n' > "$work/small/sub/c.txt"
  rm -f "$work/small.zip"
  (cd "$work/small" && zip -qX "$work/small.zip" a.txt b.txt sub/ sub/c.txt)
}

case "$scenario" in
writer_zip1 | writer_zip9 | writer_7z | writer_pystored | writer_pydeflated | writer_pydescriptors | writer_pyunsigned | writer_bsdtar)
  # Every byte, folder and modification time of the sample tree comes back.
  sample_tree
  zip="$work/sample.zip"
  case "$scenario" in
  writer_zip1) (cd "$work/tree" && zip -qr -1 "$zip" .) ;;
  writer_zip9) (cd "$work/tree" && zip -qr -9 "$zip" .) ;;
  writer_7z) (cd "$work/tree" && 7z a -tzip -mx=7 "$zip" . >/dev/null) ;;
  writer_pystored) archives pyzip "$zip" "$work/tree" stored ;;
  writer_pydeflated) archives pyzip "$zip" "$work/tree" deflated ;;
  writer_pydescriptors | writer_pyunsigned)
    # Unsigned: every data descriptor in its first form, 12 bytes without the signature.
    if [ "$scenario" = writer_pyunsigned ]; then mode=unsigned-descriptors; else mode=descriptors; fi
    archives pyzip "$zip" "$work/tree" "$mode"
    # Folders come from the files' paths here; the empty one has no entry to make it.
    rmdir "$work/tree/emptydir"
    ;;
  writer_bsdtar)
    # bsdtar (libarchive, also the tar of Windows) stores every name under "./", begins
    # with the folder entry "./", and leaves each stored member's CRC-32 to its data
    # descriptor. "./" takes two of the 200 bytes a name may have: the 200-byte name
    # stays out.
    rm -r "$work/tree/long"
    (cd "$work/tree" && bsdtar --format zip --options zip:compression=store -cf "$zip" .)
    ;;
  esac
  pack sample "$zip"
  unattended sample
  archives compare "$work/tree" "$target_root/sample"
  ;;
pypipe_refused)
  # Python's zipfile writing to a pipe leaves every file's CRC-32 and sizes 0 in its
  # local header, for the data descriptor after the data. Without its size a file's data
  # cannot be found: the first member, a.txt, which has data, ends the run with a box
  # before anything is made.
  archives streamed-tree "$work/tree"
  archives pyzip "$work/piped.zip" "$work/tree" pipe
  pack piped "$work/piped.zip"
  refused piped
  echo "ok: the first member refused, nothing made"
  ;;
pypipe_empty)
  # The same writer's archive of empty files and folders: each empty file's descriptor,
  # right after its name, holds a CRC-32 and sizes of 0, so every member is made.
  archives empty-tree "$work/tree"
  archives pyzip "$work/empty.zip" "$work/tree" pipe
  pack empty "$work/empty.zip"
  unattended empty
  archives compare "$work/tree" "$target_root/empty"
  ;;
pypipe_fake_end | pypipe_inner_archive)
  # The same writer: data.bin's data opens with 12 zero bytes, which read as an empty
  # member's descriptor, and a record: an end record (fake_end) or a whole ZIP archive
  # (inner_archive). Taken as empty, data.bin would lead the walk into its data and end it
  # at an end record that is not the one the program carries: message 39, never success,
  # last.txt never made; the empty first.txt, made before, stays.
  mkdir -p "$work/src"
  : > "$work/src/first.txt"
  printf 'the member after data.bin\n' > "$work/src/last.txt"
  if [ "$scenario" = pypipe_fake_end ]; then
    { head -c 12 /dev/zero; printf 'PK\005\006'; head -c 18 /dev/zero; printf 'text after it\n'; } \
      > "$work/src/data.bin"
  else
    mkdir -p "$work/inner"
    printf 'inside data.bin\n' > "$work/inner/inner.txt"
    (cd "$work/inner" && zip -qX "$work/inner.zip" inner.txt)
    { head -c 12 /dev/zero; cat "$work/inner.zip"; } > "$work/src/data.bin"
  fi
  name=${scenario#pypipe_}
  archives pipe-members "$work/$name.zip" first.txt="$work/src/first.txt" data.bin="$work/src/data.bin" \
    last.txt="$work/src/last.txt"
  pack "$name" "$work/$name.zip"
  ends_with_box "$name" \
    "Zip file is damaged, truncated, or has been changed since it was created.   If you downloaded this file, try downloading again."
  [ ! -e "$target_root/$name/last.txt" ] || fail "last.txt was made"
  [ -f "$target_root/$name/first.txt" ] || fail "first.txt, made before the end, was not kept"
  echo "ok: message 39, last.txt not made"
  ;;
pypipe_folder_with_data)
  # The same writer's folder entry d/ with 4 bytes of data leaves its sizes 0 for the data
  # descriptor, which stands after the data, not right after the name: like a file's, the
  # entry is refused before the folder is made. The empty e.txt after it would be read.
  mkdir -p "$work/src"
  printf 'data' > "$work/src/d.data"
  : > "$work/src/e.txt"
  archives pipe-members "$work/folder.zip" d/="$work/src/d.data" e.txt="$work/src/e.txt"
  pack folder "$work/folder.zip"
  refused folder
  echo "ok: the folder entry refused, nothing made"
  ;;
comment_holds_end_record)
  # An Info-ZIP archive whose comment holds an end record's signature, in a program that
  # carries the offset of those bytes, as a packer that takes the last such bytes in the
  # file finds them: the walk ends at the archive's own end record, whose comment holds
  # that offset, and every file comes back.
  archives streamed-tree "$work/tree"
  (cd "$work/tree" && zip -qr "$work/commented.zip" .)
  printf 'a comment with PK\005\006 in it\n' | zip -qz "$work/commented.zip"
  # The offset of the last end record signature in a program file; it must lie in the
  # comment of the end record before it.
  last_in_comment() {
    python3 - "$1" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
last = data.rindex(b"PK\x05\x06")
record = data.rindex(b"PK\x05\x06", 0, last)
comment = int.from_bytes(data[record + 20:record + 22], "little")
assert record + 22 <= last and last + 4 <= record + 22 + comment, "not in the comment"
print(last)
EOF
  }
  pack plain "$work/commented.zip"
  offset=$(last_in_comment "$work/plain.exe")
  pack commented "$work/commented.zip" --end-record-offset "$offset"
  [ "$(last_in_comment "$work/commented.exe")" = "$offset" ] || fail "the archive moved in the program file"
  unattended commented
  archives compare "$work/tree" "$target_root/commented"
  ;;
dialog_run)
  # Through the dialog: the success box and status line, the meter full and hidden
  # again, Close the default button; a second Unzip replaces the files (overwrite box
  # set) and counts only its own. An archive whose end record lies beyond 512 KiB
  # shows the meter from the start of the run.
  small_tree
  head -c 700000 /dev/urandom > "$work/small/sub/noise.bin"
  (cd "$work/small" && zip -qX "$work/small.zip" sub/noise.bin)
  pack dialog "$work/small.zip" --folder "$(sfx_text "$(target_of dialog)")"
  rm -rf "${target_root:?}/dialog"
  success="4 file(s) unzipped successfully"   # a.txt, b.txt, sub/c.txt and sub/noise.bin
  drive run "\"$(windows_path "$work/dialog.exe")\"" \
    wait-dialog expect-hidden 201 expect-default 1 press 1 \
    wait-box expect-title "$title" expect-text "$success" expect-icon none expect-buttons IDOK \
    press IDOK wait-dialog expect-control 109 "$success" expect-visible 109 expect-hidden 201 \
    expect-meter 100 100 expect-default 2 \
    set-check 102 1 press 1 wait-box expect-text "$success" press IDOK \
    wait-dialog expect-control 109 "$success" press 2 expect-exit 0
  cmp "$work/small/sub/noise.bin" "$target_root/dialog/sub/noise.bin" || fail "noise.bin differs"
  check_text "$target_root/dialog/a.txt" "new a"
  ;;
dialog_writers)
  # The sample tree from each writer, through the dialog: the success box counts every
  # file, and every byte, folder and time comes back.
  sample_tree
  for writer in zip 7z python; do
    zip="$work/$writer.zip"
    case "$writer" in
    zip) (cd "$work/tree" && zip -qr -6 "$zip" .) ;;
    7z) (cd "$work/tree" && 7z a -tzip "$zip" . >/dev/null) ;;
    python) archives pyzip "$zip" "$work/tree" deflated ;;
    esac
    files=$(python3 -c 'import sys, zipfile
print(sum(not i.is_dir() for i in zipfile.ZipFile(sys.argv[1]).infolist()))' "$zip")
    pack "$writer" "$zip" --folder "$(sfx_text "$(target_of "$writer")")"
    rm -rf "${target_root:?}/$writer"
    drive run "$(exe_of "$writer")" wait-dialog press 1 \
      wait-box expect-text "$files file(s) unzipped successfully" press IDOK \
      wait-dialog press 2 expect-exit 0
    archives compare "$work/tree" "$target_root/$writer"
  done
  ;;
overwrite)
  # Existing files: Yes replaces, No keeps; an Unzip posted while the question is open
  # starts no second run; Cancel ends the run and the dialog without a further box.
  small_tree
  pack overwrite "$work/small.zip" --folder "$(sfx_text "$(target_of overwrite)")"
  rm -rf "${target_root:?}/overwrite"
  mkdir -p "$target_root/overwrite/sub"
  printf 'old a\n' > "$target_root/overwrite/a.txt"
  printf 'old b\n' > "$target_root/overwrite/b.txt"
  question() { printf 'File %s already exists.  Overwrite file?' "$(target_of overwrite)\\$1"; }
  drive run "\"$(windows_path "$work/overwrite.exe")\"" \
    wait-dialog press 1 \
    wait-box expect-title "$title" expect-text "$(question a.txt)" expect-icon none \
    expect-buttons IDYES,IDNO,IDCANCEL \
    wait-dialog post-command 1 sleep 1500 expect-box-count 1 \
    wait-box press IDYES \
    wait-box expect-text "$(question b.txt)" press IDNO \
    wait-box expect-text "2 file(s) unzipped successfully" press IDOK \
    wait-dialog press 2 expect-exit 0
  check_text "$target_root/overwrite/a.txt" "new a"
  check_text "$target_root/overwrite/b.txt" "old b"
  check_text "$target_root/overwrite/sub/c.txt" "new c"
  # Cancel at the first question: nothing more is written.
  printf 'old a\n' > "$target_root/overwrite/a.txt"
  rm "$target_root/overwrite/sub/c.txt"
  drive run "\"$(windows_path "$work/overwrite.exe")\"" \
    wait-dialog watch 109 press 1 wait-box expect-text "$(question a.txt)" press IDCANCEL \
    expect-exit 0 expect-seen "Unzip Aborted"
  check_text "$target_root/overwrite/a.txt" "old a"
  [ ! -e "$target_root/overwrite/sub/c.txt" ] || fail "sub/c.txt was written after Cancel"
  # The overwrite option set in the dialog: no question, every file replaced.
  drive run "\"$(windows_path "$work/overwrite.exe")\"" \
    wait-dialog set-check 102 1 press 1 wait-box expect-text "3 file(s) unzipped successfully" \
    press IDOK wait-dialog press 2 expect-exit 0
  check_text "$target_root/overwrite/b.txt" "new b"
  # Unattended runs ask too; No to each existing file, then the quiet end.
  printf 'kept\n' > "$target_root/overwrite/a.txt"
  drive run "\"$(windows_path "$work/overwrite.exe")\" /auto $(target_of overwrite)" \
    wait-box expect-text "$(question a.txt)" press IDNO wait-box expect-text "$(question b.txt)" \
    press IDNO wait-box expect-text "$(question 'sub\c.txt')" press IDNO expect-quiet-exit 0
  check_text "$target_root/overwrite/a.txt" "kept"
  ;;
abort)
  # A key press into the folder field during a run asks whether to abort: No goes on to
  # the end; a click on Close with Yes ends the run quietly and leaves the partial file.
  mkdir -p "$work/big"
  head -c 24000000 /dev/urandom > "$work/big/large.bin"
  (cd "$work/big" && zip -qX -0 "$work/big.zip" large.bin)
  pack abort "$work/big.zip" --folder "$(sfx_text "$(target_of abort)")" --options 0x2
  rm -rf "${target_root:?}/abort"
  drive run "\"$(windows_path "$work/abort.exe")\"" \
    wait-dialog press 1 post-key 106 \
    wait-box expect-title "$title" expect-text "Abort unzip operation?" expect-icon question \
    expect-buttons IDYES,IDNO press IDNO \
    wait-box expect-text "1 file(s) unzipped successfully" press IDOK \
    wait-dialog press 2 expect-exit 0
  cmp "$work/big/large.bin" "$target_root/abort/large.bin" || fail "large.bin differs after No"
  drive run "\"$(windows_path "$work/abort.exe")\"" \
    wait-dialog watch 109 press 1 post-click 2 \
    wait-box expect-text "Abort unzip operation?" press IDYES expect-exit 0 \
    expect-seen "Unzip Aborted"
  size=$(stat -c %s "$target_root/abort/large.bin")
  [ "$size" -lt 24000000 ] || fail "the aborted run wrote the whole file"
  echo "ok: the aborted run left $size bytes"
  ;;
hostile_names)
  # Each name that could reach outside the target folder, name a device or a stream, or
  # hold characters Windows refuses: a clear box before anything is created.
  names=(
    '../evil.txt' '..\evil.txt' 'sub/../../evil.txt' '//evil.txt' 'C:/evil.txt'
    'a.txt:stream' 'a*.txt' 'a?.txt' 'a<b.txt' 'a>b.txt' 'a|b.txt' 'a"b.txt' $'a\x01b.txt'
    '...' '.. ' 'dots./evil.txt' 'blank /evil.txt' 'evil.txt.'
    'CON' 'nul.txt' 'sub/COM1' 'LPT9.log' 'CONIN$' 'conout$' 'CLOCK$.x' ''
  )
  mkdir -p "$target_root/hostile"
  for i in "${!names[@]}"; do
    name="${names[$i]}"
    archives hostile "$work/h$i.zip" name "$name"
    pack "h$i" "$work/h$i.zip"
    rm -rf "${target_root:?}/hostile"/*
    drive run "\"$(windows_path "$work/h$i.exe")\" /auto $(target_of "hostile\\out")" \
      wait-box expect-title "$title" expect-text "Can't create output file: $name" \
      expect-icon stop expect-buttons IDOK press IDOK expect-exit 0
    leftovers=$(find "$target_root/hostile" -mindepth 1 | head -5)
    [ -z "$leftovers" ] || fail "[$name] left: $leftovers"
  done
  # A folder entry that climbs out: message 32, nothing made.
  python3 - "$work/hdir.zip" <<'EOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr(zipfile.ZipInfo("../evil/"), b"")
EOF
  pack hdir "$work/hdir.zip"
  drive run "\"$(windows_path "$work/hdir.exe")\" /auto $(target_of "hostile\\out")" \
    wait-box expect-text 'Could not create "../evil/" - unzip operation cancelled.' \
    expect-icon stop press IDOK expect-exit 0
  [ -z "$(find "$target_root/hostile" -mindepth 1)" ] || fail "the folder entry made something"
  if find "$WINEPREFIX/drive_c" -name 'evil*' | grep -q .; then fail "an evil file was made"; fi
  echo "ok: ${#names[@]} names and a folder entry refused, nothing created"
  ;;
damaged)
  # Damaged archives: each a clear box and the end, exit code 0.
  out="$(target_of damaged)"
  run_damaged() {  # NAME EXPECTED-TEXT [driver steps before the text check...]
    local name="$1" text="$2"
    rm -rf "${target_root:?}/damaged"
    drive run "\"$(windows_path "$work/$name.exe")\" /auto $out" \
      wait-box expect-title "$title" expect-text "$text" expect-icon stop press IDOK expect-exit 0
  }
  read_error() {
    printf 'Error reading %s.  Possible cause: bad disk or file transfer error. <%d>' \
      "$(windows_path "$work/$1.exe")" "$2"
  }
  member="$out\\member.txt"
  content_crc=$(python3 -c 'import zlib; print("%08x" % zlib.crc32(b"hostile member\n" * 20))')
  flipped_crc=$(python3 -c '
import zlib
b = bytearray(b"hostile member\n" * 20); b[5] ^= 0xFF
print("%08x" % zlib.crc32(bytes(b)))')
  for kind in flip method9 random streamed huge; do
    archives hostile "$work/$kind.zip" "$kind"
    pack "$kind" "$work/$kind.zip"
  done
  run_damaged flip "ZIP damaged: file $member: Bad CRC $flipped_crc (should be $content_crc).  Possible cause: file transfer error."
  cmp <(python3 -c '
import sys
b = bytearray(b"hostile member\n" * 20); b[5] ^= 0xFF
sys.stdout.buffer.write(bytes(b))') "$target_root/damaged/member.txt" || fail "the Bad CRC file is not kept as written"
  run_damaged method9 "Unsupported compression method"
  rm -rf "${target_root:?}/damaged"
  drive run "\"$(windows_path "$work/random.exe")\" /auto $out" \
    wait-box expect-icon stop read-control 65535 press IDOK expect-exit 0 | tee "$work/random.log"
  grep -q "ZIP damaged: file $(printf '%s' "$member" | sed 's/\\/\\\\/g'): Bad CRC" "$work/random.log" ||
    fail "random Deflate data did not end with Bad CRC"
  run_damaged streamed "Unsupported compression method"
  [ ! -e "$target_root/damaged/member.txt" ] || fail "the streamed member's file was created"
  run_damaged huge "$(read_error huge 2)"
  [ ! -e "$target_root/damaged/member.txt" ] || fail "the oversized member's file was created"
  # A name of 201 bytes.
  python3 - "$work/longname.zip" <<'EOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("n" * 201, b"x")
EOF
  pack longname "$work/longname.zip"
  run_damaged longname $'Zip file contains filenames longer than are allowed by\nWindows. Tarvel Self-Extractor cannot process this\nZip file.'
  # An archive cut in a member's data (no end-record check at start-up for it).
  mkdir -p "$work/cut"
  head -c 5000 /dev/urandom > "$work/cut/data.bin"
  (cd "$work/cut" && zip -qX -0 "$work/cut.zip" data.bin)
  # The archive keeps its 38 bytes of local header and name and 1000 bytes of data.
  pack truncated "$work/cut.zip" --end-record-offset 0 --cut-archive 1038
  run_damaged truncated "$(read_error truncated 2)"
  ;;
*)
  echo "unknown scenario: $scenario" >&2
  exit 2
  ;;
esac
