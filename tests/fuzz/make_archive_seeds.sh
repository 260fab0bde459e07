#!/usr/bin/env bash
# Makes the seed corpus of one fuzz target over the program's file and its archive, at
# test time, from real archives: a small sample tree packed by zip (levels 0, 1 and 9,
# with -P, and -0 to a pipe: each CRC-32 left 0 for the data descriptor), by 7z (Deflate,
# with and without ZipCrypto), by Python's zipfile (with data descriptors, with and
# without their signatures; one file's CRC-32 reads as the descriptor's signature; and to
# a pipe as written there, every file's CRC-32 and sizes left 0, also for a tree of empty
# files and folders only; and a file whose data opens with 12 zero bytes, which read as
# an empty member's descriptor, and then an end record, a whole archive, or 2 bytes and a
# record's signature), by the deterministic encrypting writer, the hostile and damaged
# archives of the Wine tests, archives made byte by byte (a folder entry with data and its
# sizes left 0, a digital signature record before the end record, an archive comment that
# holds an end record's signature), names in code pages 932 and 950 (Python's zipfile and
# bsdtar), and spanned sets split by sfxpack.
#   make_archive_seeds.sh MAKE_FUZZ_SEEDS SFXPACK TARGET SEEDS_DIR
# TARGET is archive_run, spanned_run or startup.
set -euo pipefail
maker="$1" sfxpack="$2" target="$3" seeds="$4"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
archives="$here/../wine/archives.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$seeds" "$work/zips"
zips="$work/zips"

tree="$work/tree"
python3 - "$tree" <<'PY'
import os, random, sys
root = sys.argv[1]
rng = random.Random(13)
files = {
    "readme.txt": b"Tarvel Self-Extractor sample tree\n" * 6,
    "empty.txt": b"",
    "docs/guide/deep.txt": b"three folders down\n",
    "with blank/a file.txt": b"blanks in the names\n",
    "bin.dat": rng.randbytes(300),
    "big.txt": b"".join(b"line %d of a text of more than one buffer\n" % i for i in range(70)),
    "sig.txt": b"reads as a signature\n" * 8 + b"\x42\x0f\x07\x14",  # CRC-32 0x08074B50
}
for index, (name, data) in enumerate(sorted(files.items())):
    path = os.path.join(root, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    os.utime(path, (1620284890 + 7214 * index,) * 2)
os.makedirs(os.path.join(root, "emptydir"), exist_ok=True)
PY

(cd "$tree" && zip -qr -0 "$zips/zip0.zip" . && zip -qr -1 "$zips/zip1.zip" . &&
  zip -qrX -9 "$zips/zip9.zip" . && zip -qr -9 -P secret "$zips/zipP.zip" . &&
  zip -qr -0 -P secret "$zips/zipP0.zip" readme.txt empty.txt docs)
(cd "$tree" && 7z a -tzip -mx=5 "$zips/7z.zip" . >/dev/null &&
  7z a -tzip -mx=5 -psecret -mem=ZipCrypto "$zips/7zcrypto.zip" . >/dev/null &&
  7z a -tzip -mx=0 -psecret -mem=ZipCrypto "$zips/7zcrypto0.zip" readme.txt docs >/dev/null)
python3 "$archives" pyzip "$zips/pydescriptors.zip" "$tree" descriptors
python3 "$archives" pyzip "$zips/pyunsigned.zip" "$tree" unsigned-descriptors
python3 "$archives" pyzip "$zips/pystored.zip" "$tree" stored
python3 "$archives" pyzip "$zips/pypipe.zip" "$tree" pipe
python3 "$archives" empty-tree "$work/empty-tree"
python3 "$archives" pyzip "$zips/pypipeempty.zip" "$work/empty-tree" pipe
(cd "$tree" && zip -0 -qr - .) | cat > "$zips/zippipe.zip"
# An empty a.txt, b.bin whose data opens with 12 zero bytes, and c.txt, by Python's
# zipfile on a pipe; the archives made byte by byte.
python3 - "$work" "$zips" "$archives" <<'PY'
import io, os, struct, sys, zipfile, zlib
work, zips, archives = sys.argv[1:4]
inner = io.BytesIO()
with zipfile.ZipFile(inner, "w") as z:
    z.writestr("inner.txt", b"inner\n")
after_zeros = {
    "end": b"PK\x05\x06" + bytes(18) + b"the rest of b.bin\n",
    "inner": inner.getvalue(),
    "stray": b"AB" + b"PK\x01\x02" + b"some text\n",
}
for kind, data in after_zeros.items():
    for index, (name, content) in enumerate([("a.txt", b""), ("b.bin", bytes(12) + data), ("c.txt", b"after\n")]):
        path = os.path.join(work, "zeros-" + kind, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(content)
        os.utime(path, (1620284890 + 7214 * index,) * 2)

sys.path.insert(0, os.path.dirname(archives))
from archives import raw_zip

def stored(name, data):
    return (name, data, zlib.crc32(data), 0, 0, len(data))

after = stored(b"after.txt", b"after\n")
with open(os.path.join(zips, "folderdata.zip"), "wb") as f:
    real = (zlib.crc32(b"data"), 4, 4)
    f.write(raw_zip([(b"d/", b"data" + b"PK\x07\x08" + struct.pack("<III", *real), 0, 0, 8, 0, real), after]))
with open(os.path.join(zips, "digsig.zip"), "wb") as f:
    f.write(raw_zip([stored(b"hello.txt", b"hello\n"), after], b"PK\x05\x05" + struct.pack("<H", 40) + bytes(range(40))))
with zipfile.ZipFile(os.path.join(zips, "endcomment.zip"), "w") as z:
    z.writestr("hello.txt", b"hello\n")
    z.comment = b"PK\x05\x06 stands in this archive's comment, well before its end"
PY
for kind in end inner stray; do python3 "$archives" pyzip "$zips/pypipe$kind.zip" "$work/zeros-$kind" pipe; done
python3 "$here/../support/encrypted_zip.py" "$zips/encrypted.zip" 736563726574 \
  "a.txt=$tree/readme.txt,descriptor" "b.txt=$tree/docs/guide/deep.txt,stored" \
  "c.txt=$tree/empty.txt,plain" >/dev/null
i=0
for name in '../evil.txt' '..\evil.txt' 'sub/../../evil.txt' '//evil.txt' 'C:/evil.txt' \
            'a.txt:stream' 'evil.txt.' 'CON' 'nul.txt' ''; do
  python3 "$archives" hostile "$zips/hostile$i.zip" name "$name"
  i=$((i + 1))
done
for kind in flip method9 random streamed huge; do python3 "$archives" hostile "$zips/$kind.zip" "$kind"; done
python3 - "$zips" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1] + "/longname.zip", "w") as z:
    z.writestr("n" * 201, b"x")
# Names at the length limit: 200 bytes, one of them 99 folders deep.
with zipfile.ZipFile(sys.argv[1] + "/limitname.zip", "w") as z:
    z.writestr("n" * 200, b"two hundred")
    z.writestr("d/" * 99 + "xx", b"deep")
with zipfile.ZipFile(sys.argv[1] + "/climbingfolder.zip", "w") as z:
    z.writestr(zipfile.ZipInfo("../evil/"), b"")
PY
head -c 1038 "$zips/zip0.zip" > "$zips/cut.zip"
# Names in the code pages of double-byte systems, by Python's zipfile and bsdtar.
double_byte="$here/../wine/double_byte.py"
for codepage in 932 950; do
  python3 "$double_byte" tree "$work/tree$codepage" "$codepage"
  mkdir -p "$work/dbcs$codepage"
  python3 "$double_byte" pyzip "$work/dbcs$codepage/python.zip" "$work/tree$codepage" "$codepage"
  (cd "$work/tree$codepage" &&
    bsdtar --format zip --options "zip:compression=store,zip:hdrcharset=CP$codepage" \
      -cf "$work/dbcs$codepage/bsdtar.zip" .)
done

case "$target" in
archive_run)
  "$maker" run "$seeds" secret "$zips"/*.zip
  for codepage in 932 950; do
    "$maker" run-code-page "$seeds" "$codepage" "$work/dbcs$codepage"/*.zip
  done
  ;;
spanned_run)
  "$maker" stub "$work/stub.exe"
  # (sfxpack takes no digital signature record before the end record: digsig is split by
  # the rules alone.)
  for zip in zip9 encrypted pydescriptors pyunsigned pypipe pypipeempty zippipe pypipeend pypipeinner pypipestray \
             folderdata endcomment; do
    size=$(stat -c %s "$zips/$zip.zip")
    "$sfxpack" --stub "$work/stub.exe" --zip "$zips/$zip.zip" --volumes "$work/$zip-set" \
      --volume-size $((size / 3 + 64)) >/dev/null
    "$maker" spanned "$seeds/$zip" secret "$work/$zip-set"/disk*/SETUP.ZIP
  done
  "$maker" split "$seeds" secret "$zips"/zip9.zip "$zips"/zip0.zip "$zips"/encrypted.zip "$zips"/pydescriptors.zip "$zips"/pyunsigned.zip \
    "$zips"/pypipe.zip "$zips"/pypipeempty.zip "$zips"/zippipe.zip "$zips"/7zcrypto.zip "$zips"/limitname.zip "$zips"/hostile0.zip \
    "$zips"/pypipeend.zip "$zips"/pypipeinner.zip "$zips"/pypipestray.zip "$zips"/folderdata.zip "$zips"/digsig.zip \
    "$zips"/endcomment.zip
  # Disk 1 ending 14 bytes into b.bin's data, after the 12 zero bytes and the 2 stray
  # ones, where a disk's end must not join them to the record's signature that opens
  # disk 2. The point counts the spanning marker's 4 bytes in front of the archive.
  stray_data_end=$(python3 "$here/../wine/spanned_fixture.py" data-end "$zips/pypipestray.zip" b.bin)
  "$maker" split-at "$seeds" $((stray_data_end - $(stat -c %s "$work/zeros-stray/b.bin") + 14)) "$zips"/pypipestray.zip
  ;;
startup)
  "$maker" stub "$work/stub.exe"
  "$maker" startup "$seeds" "$work/stub.exe" "$zips/zip9.zip" "$zips/encrypted.zip" "$zips/hostile0.zip"
  ;;
*)
  echo "unknown target: $target" >&2
  exit 2
  ;;
esac
