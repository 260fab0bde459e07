#!/usr/bin/env python3
"""Fixtures of the spanned-set tests, made at test time.

  spanned_fixture.py tree DIR          the files of the crafted set: one.bin (5000 bytes),
                                       fill.bin (3099 bytes), cut.txt, text/story.txt and
                                       an empty folder, each with its own modification time
  spanned_fixture.py zip OUT DIR       the crafted archive: one.bin, fill.bin and cut.txt
                                       stored, in this order, then the rest deflated
  spanned_fixture.py crc-tree DIR      files for a cut data descriptor: 0.bin (3000 bytes),
                                       a.txt, whose CRC-32 0x02014B50 reads "PK\1\2", then
                                       b.txt, c/d.txt and e.txt, whose CRC-32 0x08074B50 reads
                                       as the data descriptor's signature
  spanned_fixture.py data-end ZIP NAME  the volume size at which NAME's data ends exactly at
                                       disk 1's end: the spanning marker and the archive's
                                       bytes up to the end of that data
  spanned_fixture.py descriptor-layout ZIP NAME VOLUME1 VOLUME2 [CUT]
                                       checks that disk 1 (its .ZIP file) ends with NAME's
                                       data and the first CUT bytes (default 0) of its data
                                       descriptor, and disk 2 begins with the descriptor's rest
  spanned_fixture.py layout ZIP SIZE VOLUME...
                                       checks that the set's volumes (disk 1's .EXE or .ZIP
                                       file first) split the crafted archive at SIZE bytes a
                                       disk as the tests need: three disks, one.bin's data
                                       running on from disk 1 to disk 2, and cut.txt's
                                       signature at disk 2's end with its local header whole
                                       at the start of disk 3; exit code 1 otherwise

With 4096 bytes a disk, disk 1 holds the 4-byte spanning marker, one.bin's 37 bytes of
header and name and 4055 bytes of its data; disk 2 the other 945, fill.bin's 38 + 3099
bytes, and 14 bytes: cut.txt's signature and the first 10 bytes of its header, which the
stub drops to read the header whole from disk 3.
"""
import os
import random
import struct
import sys
import zipfile
import zlib

BASE_TIME = 1620284890  # 2021-05-06, an even second
STORED = ["one.bin", "fill.bin", "cut.txt"]


def write_files(root, files):
    """Each file under root, each with its own modification time."""
    for index, (name, data) in enumerate(files.items()):
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        stamp = BASE_TIME + 2 * 3607 * index
        os.utime(path, (stamp, stamp))


def make_tree(root):
    rng = random.Random(8)
    files = {
        "one.bin": rng.randbytes(5000),
        "fill.bin": rng.randbytes(3099),
        "cut.txt": b"read again from the start of disk 3\n",
        "text/story.txt": b"".join(b"line %d of a story on three disks\n" % i for i in range(300)),
    }
    write_files(root, files)
    os.makedirs(os.path.join(root, "empty"), exist_ok=True)


def make_crc_tree(root):
    files = {
        "0.bin": random.Random(9).randbytes(3000),
        "a.txt": b"spanned member\n\x49\xC5\x81\x68",
        "b.txt": b"the member after the cut descriptor\n" * 20,
        "c/d.txt": b"and one more\n",
        "e.txt": b"reads as a signature\n" * 8 + b"\x42\x0f\x07\x14",
    }
    write_files(root, files)
    assert zlib.crc32(files["a.txt"]) == 0x02014B50
    assert zlib.crc32(files["e.txt"]) == 0x08074B50


def make_zip(out, root):
    with zipfile.ZipFile(out, "w") as z:
        for name in STORED:
            z.write(os.path.join(root, name), name, compress_type=zipfile.ZIP_STORED)
        z.write(os.path.join(root, "text"), "text/")
        z.write(os.path.join(root, "text", "story.txt"), "text/story.txt", compress_type=zipfile.ZIP_DEFLATED)
        z.write(os.path.join(root, "empty"), "empty/")


def archive_part(path):
    """The archive's bytes in a volume file: all of it, or after the header length of a program."""
    with open(path, "rb") as f:
        data = f.read()
    block = data.find(b"HVQ\x01sfx\x02")
    if data[:2] == b"MZ" and block >= 0:
        return data[struct.unpack_from("<I", data, block + 12)[0]:]
    return data


def local_records(archive):
    """Name -> (offset of the local header, offset of the data, data size), in order."""
    records, at = {}, 0
    while archive[at:at + 4] == b"PK\x03\x04":
        flags = struct.unpack_from("<H", archive, at + 6)[0]
        size, _, name_length, extra_length = struct.unpack_from("<IIHH", archive, at + 18)
        name = archive[at + 30:at + 30 + name_length].decode()
        data = at + 30 + name_length + extra_length
        records[name] = (at, data, size)
        at = data + size
        if flags & 8:
            at += descriptor_length(archive, at)
    return records


def descriptor_length(archive, at):
    """The data descriptor at `at`: 16 bytes (the signature in front) where a record
    follows them, else the 12 of the first form."""
    return 16 if archive[at + 16:at + 20] in (b"PK\x03\x04", b"PK\x01\x02") else 12


def check_layout(zip_path, volume_size, volumes):
    with open(zip_path, "rb") as f:
        archive = f.read()
    records = local_records(archive)
    parts = [archive_part(v) for v in volumes]
    problems = []
    if len(parts) != 3:
        problems.append("%d disks, not 3" % len(parts))
    if any(len(p) > volume_size for p in parts):
        problems.append("a volume holds more than %d bytes" % volume_size)
    _, one_data, one_size = records["one.bin"]
    one = archive[one_data:one_data + one_size]
    on_first = volume_size - 4 - one_data
    if len(parts) >= 2 and not (parts[0].endswith(one[:on_first]) and parts[1].startswith(one[on_first:])):
        problems.append("one.bin's data does not run on from disk 1 to disk 2 after %d bytes" % on_first)
    cut_header, cut_data, _ = records["cut.txt"]
    header = archive[cut_header + 4:cut_data]
    if len(parts) >= 3 and not (parts[1][-14:-10] == b"PK\x03\x04" and parts[1][-10:] == header[:10]
                                and parts[2].startswith(header)):
        problems.append("cut.txt's local header is not cut by the end of disk 2")
    for problem in problems:
        print("FAIL: layout: " + problem)
    if not problems:
        print("ok: three disks; one.bin's data crosses from disk 1 to 2; cut.txt's header is cut by disk 2's end")
    return 1 if problems else 0


def data_end(zip_path, name):
    with open(zip_path, "rb") as f:
        archive = f.read()
    _, data, size = local_records(archive)[name]
    return 4 + data + size


def check_descriptor_layout(zip_path, name, first, second, cut):
    with open(zip_path, "rb") as f:
        archive = f.read()
    _, data, size = local_records(archive)[name]
    descriptor = archive[data + size:data + size + descriptor_length(archive, data + size)]
    parts = [archive_part(first), archive_part(second)]
    problems = []
    if cut >= len(descriptor):
        problems.append("%s's descriptor has only %d bytes" % (name, len(descriptor)))
    if not parts[0].endswith(archive[data:data + size] + descriptor[:cut]):
        problems.append("disk 1 does not end with the data of %s and %d bytes of its descriptor" % (name, cut))
    if not parts[1].startswith(descriptor[cut:]):
        problems.append("disk 2 does not begin with the rest of the data descriptor of " + name)
    for problem in problems:
        print("FAIL: layout: " + problem)
    if not problems:
        print("ok: %s's data and %d bytes of its %d-byte descriptor end disk 1, the rest begins disk 2"
              % (name, cut, len(descriptor)))
    return 1 if problems else 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "tree":
        make_tree(argv[2])
        return 0
    if len(argv) == 4 and argv[1] == "zip":
        make_zip(argv[2], argv[3])
        return 0
    if len(argv) == 4 and argv[1] == "data-end":
        print(data_end(argv[2], argv[3]))
        return 0
    if len(argv) == 3 and argv[1] == "crc-tree":
        make_crc_tree(argv[2])
        return 0
    if len(argv) in (6, 7) and argv[1] == "descriptor-layout":
        return check_descriptor_layout(argv[2], argv[3], argv[4], argv[5], int(argv[6]) if len(argv) == 7 else 0)
    if len(argv) >= 5 and argv[1] == "layout":
        return check_layout(argv[2], int(argv[3]), argv[4:])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
