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
                                       bytes up to the end of that data (right after the
                                       name and extra field for an empty member)
  spanned_fixture.py descriptor-layout ZIP NAME VOLUME1 VOLUME2 [CUT]
                                       checks that disk 1 (its .ZIP file) ends with NAME's
                                       local header, name, extra field and data and the
                                       first CUT bytes (default 0) of its data descriptor,
                                       and disk 2 begins with the descriptor's rest
  spanned_fixture.py data-layout ZIP NAME VOLUME1 VOLUME2 BYTES
                                       checks that disk 1 ends with NAME's local header,
                                       name, extra field and first BYTES bytes of data, and
                                       disk 2 begins with the rest of its data and its data
                                       descriptor
  spanned_fixture.py move-to-next COUNT VOLUME...
                                       moves the last COUNT bytes of disk 1's volume file to
                                       the start of disk 2's, for a disk end that sfxpack
                                       does not make, and moves the offsets of disk 2's
                                       members in the central directory with them; the
                                       volumes (.ZIP files) are the set's, in order
  spanned_fixture.py crc-left-zero ZIP  checks that every file's local header is flagged for
                                       a data descriptor and leaves its CRC-32 0 but holds
                                       its sizes, as Info-ZIP's zip writes to a pipe
  spanned_fixture.py layout ZIP SIZE VOLUME...
                                       checks that the set's volumes (disk 1's .EXE or .ZIP
                                       file first) split the crafted archive at SIZE bytes a
                                       disk as the tests need: three disks, one.bin's data
                                       running on from disk 1 to disk 2, and cut.txt's
                                       signature at disk 2's end with its local header whole
                                       at the start of disk 3; exit code 1 otherwise

Members are found by the central directory's offsets and sizes: a streaming writer may
leave the sizes 0 in the local headers.

With 4096 bytes a disk, disk 1 holds the 4-byte spanning marker, one.bin's 37 bytes of
header and name and 4055 bytes of its data; disk 2 the other 945, fill.bin's 38 + 3099
bytes, and 14 bytes: cut.txt's signature and the first 10 bytes of its header, which the
stub drops to read the header whole from disk 3.
"""
import io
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
    """Name -> (offset of the local header, offset of the data, data size, offset of the
    next record), in the archive's order. What lies between the data and the next record
    is the member's data descriptor, if any."""
    end = archive.rindex(b"PK\x05\x06")
    directory = struct.unpack_from("<I", archive, end + 16)[0]
    with zipfile.ZipFile(io.BytesIO(archive)) as z:
        infos = sorted(z.infolist(), key=lambda info: info.header_offset)
    records = {}
    for index, info in enumerate(infos):
        at = info.header_offset
        assert archive[at:at + 4] == b"PK\x03\x04", info.filename
        name_length, extra_length = struct.unpack_from("<HH", archive, at + 26)
        data = at + 30 + name_length + extra_length
        following = infos[index + 1].header_offset if index + 1 < len(infos) else directory
        records[info.filename] = (at, data, info.compress_size, following)
    return records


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
    _, one_data, one_size, _ = records["one.bin"]
    one = archive[one_data:one_data + one_size]
    on_first = volume_size - 4 - one_data
    if len(parts) >= 2 and not (parts[0].endswith(one[:on_first]) and parts[1].startswith(one[on_first:])):
        problems.append("one.bin's data does not run on from disk 1 to disk 2 after %d bytes" % on_first)
    cut_header, cut_data, _, _ = records["cut.txt"]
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
    _, data, size, _ = local_records(archive)[name]
    return 4 + data + size


def split_problems(zip_path, name, first, second, disk_end):
    """What is wrong with a split of NAME's local record after disk_end bytes of its data
    and data descriptor: disk 1 must end with its header, name, extra field and those
    bytes, disk 2 begin with the rest."""
    with open(zip_path, "rb") as f:
        archive = f.read()
    at, data, _, following = local_records(archive)[name]
    parts = [archive_part(first), archive_part(second)]
    problems = []
    if not parts[0].endswith(archive[at:data + disk_end]):
        problems.append("disk 1 does not end with the local record of %s up to %d bytes past its header" % (name, disk_end))
    if not parts[1].startswith(archive[data + disk_end:following]):
        problems.append("disk 2 does not begin with the rest of the local record of " + name)
    return problems


def check_descriptor_layout(zip_path, name, first, second, cut):
    with open(zip_path, "rb") as f:
        archive = f.read()
    _, data, size, following = local_records(archive)[name]
    descriptor_size = following - data - size
    problems = split_problems(zip_path, name, first, second, size + cut)
    if cut >= descriptor_size:
        problems.append("%s's descriptor has only %d bytes" % (name, descriptor_size))
    for problem in problems:
        print("FAIL: layout: " + problem)
    if not problems:
        print("ok: %s's local record with its %d bytes of data and %d bytes of its %d-byte descriptor end "
              "disk 1, the rest begins disk 2" % (name, size, cut, descriptor_size))
    return 1 if problems else 0


def check_crc_left_zero(zip_path):
    with open(zip_path, "rb") as f:
        archive = f.read()
    with zipfile.ZipFile(io.BytesIO(archive)) as z:
        files = [info for info in z.infolist() if not info.is_dir()]
    problems = []
    for info in files:
        at = info.header_offset
        flags, = struct.unpack_from("<H", archive, at + 6)
        crc, compressed, size = struct.unpack_from("<III", archive, at + 14)
        if not flags & 8 or crc != 0 or (compressed, size) != (info.compress_size, info.file_size):
            problems.append("%s: flags %04x, CRC-32 %08x, sizes %d and %d in its local header"
                            % (info.filename, flags, crc, compressed, size))
    for problem in problems:
        print("FAIL: " + problem)
    if not problems:
        print("ok: %d files leave their CRC-32 0 for the data descriptor" % len(files))
    return 1 if problems else 0


def check_data_layout(zip_path, name, first, second, on_first):
    with open(zip_path, "rb") as f:
        archive = f.read()
    _, _, size, _ = local_records(archive)[name]
    problems = split_problems(zip_path, name, first, second, on_first)
    if not 0 < on_first < size:
        problems.append("%d bytes are not inside the %d bytes of %s's data" % (on_first, size, name))
    for problem in problems:
        print("FAIL: layout: " + problem)
    if not problems:
        print("ok: %s's data runs on from disk 1 to disk 2 after %d of its %d bytes" % (name, on_first, size))
    return 1 if problems else 0


def move_to_next(count, paths):
    volumes = []
    for path in paths:
        with open(path, "rb") as f:
            volumes.append(bytearray(f.read()))
    assert 0 < count < len(volumes[0]) and len(volumes) >= 2
    volumes[1][:0] = volumes[0][-count:]
    del volumes[0][-count:]
    # The central directory's offsets on disk 2 have moved: its members' and its own.
    end = volumes[-1].rindex(b"PK\x05\x06")
    disk, = struct.unpack_from("<H", volumes[-1], end + 6)
    if disk == 1:
        struct.pack_into("<I", volumes[-1], end + 16, struct.unpack_from("<I", volumes[-1], end + 16)[0] + count)
    at, = struct.unpack_from("<I", volumes[-1], end + 16)
    while (disk, at) != (len(volumes) - 1, end):
        if at == len(volumes[disk]):
            disk, at = disk + 1, 0
            continue
        assert volumes[disk][at:at + 4] == b"PK\x01\x02"
        if struct.unpack_from("<H", volumes[disk], at + 34)[0] == 1:
            offset, = struct.unpack_from("<I", volumes[disk], at + 42)
            struct.pack_into("<I", volumes[disk], at + 42, offset + count)
        at += 46 + sum(struct.unpack_from("<HHH", volumes[disk], at + 28))
    for path, volume in zip(paths, volumes):
        with open(path, "wb") as f:
            f.write(volume)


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
    if len(argv) >= 5 and argv[1] == "move-to-next":
        move_to_next(int(argv[2]), argv[3:])
        return 0
    if len(argv) == 3 and argv[1] == "crc-left-zero":
        return check_crc_left_zero(argv[2])
    if len(argv) == 7 and argv[1] == "data-layout":
        return check_data_layout(argv[2], argv[3], argv[4], argv[5], int(argv[6]))
    if len(argv) >= 5 and argv[1] == "layout":
        return check_layout(argv[2], int(argv[3]), argv[4:])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
