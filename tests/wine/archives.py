#!/usr/bin/env python3
"""Fixtures of the extraction tests, made at test time.

  archives.py tree DIR                    a sample tree: texts, an empty file, folders (one
                                          empty), names with blanks, a 200-byte name, a
                                          thousand small files and a file of several MB, every
                                          file with its own modification time (even seconds)
  archives.py streamed-tree DIR           a small tree for streaming writers: a.txt and
                                          b.bin (3000 bytes) with data, c/d.txt, an empty
                                          e.txt and an empty folder f
  archives.py empty-tree DIR              empty files and folders only: a.txt, b/c.txt,
                                          an empty folder d and e.txt
  archives.py pyzip OUT DIR MODE          Python's zipfile: MODE stored, deflated,
                                          pipe (stored, written to a pipe and left as
                                          written: every file flagged for a data descriptor,
                                          its local header's CRC-32 and sizes 0; folders with
                                          neither), descriptors (deflated, files only, written
                                          as to a pipe with each local header's CRC-32 and
                                          sizes then filled in from the central directory) or
                                          unsigned-descriptors (the same with every descriptor
                                          in its first form: 12 bytes, no signature in front)
  archives.py pipe-members OUT NAME=FILE...
                                          Python's zipfile writing to a pipe, stored, as the
                                          pipe mode: each member NAME with FILE's bytes, in
                                          this order; a NAME ending in '/' gives a folder
                                          entry with data, flagged like the files
  archives.py hostile OUT KIND [NAME]     a one-member archive that the stub must refuse
  archives.py compare SOURCE TARGET       the same files and folders, the same bytes and the
                                          same modification times; exit code 1 otherwise
"""
import os
import random
import struct
import sys
import threading
import time
import zipfile
import zlib

BASE_TIME = 1620284890  # 2021-05-06, an even second


def set_time(path, index):
    stamp = BASE_TIME + 2 * 3607 * index  # even seconds, a different one for each file
    os.utime(path, (stamp, stamp))


def write(path, data, index):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    set_time(path, index)


def make_tree(root):
    rng = random.Random(20261214)
    files = {
        "readme.txt": b"Tarvel Self-Extractor sample tree\n" * 40,
        "empty.txt": b"",
        "with blank/a file with blanks.txt": b"blanks in the folder and the file name\n",
        "nested/a/b/c/deep.txt": b"four folders down\n",
        # Its CRC-32, 0x08074B50, reads as the data descriptor's signature.
        "crc/reads as a signature.txt": b"reads as a signature\n" * 8 + b"\x42\x0f\x07\x14",
        # A stored name of exactly 200 bytes.
        "long/" + "n" * 195: b"a name of 200 bytes\n",
    }
    words = [b"alpha", b"beta", b"gamma", b"delta", b"epsilon", b"zeta", b"eta", b"theta"]
    text = b" ".join(rng.choice(words) for _ in range(400000))
    files["big/several-mb.bin"] = text[:2500000] + rng.randbytes(1500000) + text[:500000]
    for i in range(1000):
        files["many/f%04d.txt" % i] = b"small file %d\n" % i * (1 + i % 7)
    for index, (name, data) in enumerate(sorted(files.items())):
        write(os.path.join(root, name), data, index)
    os.makedirs(os.path.join(root, "emptydir"), exist_ok=True)


def make_streamed_tree(root):
    files = {
        "a.txt": b"the first member, with data\n",
        "b.bin": random.Random(24).randbytes(3000),
        "c/d.txt": b"in a folder\n",
        "e.txt": b"",
    }
    for index, (name, data) in enumerate(files.items()):
        write(os.path.join(root, name), data, index)
    os.makedirs(os.path.join(root, "f"), exist_ok=True)


def make_empty_tree(root):
    for index, name in enumerate(["a.txt", "b/c.txt", "e.txt"]):
        write(os.path.join(root, name), b"", index)
    os.makedirs(os.path.join(root, "d"), exist_ok=True)


def walk(root):
    """Relative paths of every file and folder under root."""
    entries = set()
    for folder, dirs, names in os.walk(root):
        for name in dirs + names:
            entries.add(os.path.relpath(os.path.join(folder, name), root))
    return entries


def compare(source, target):
    problems = []
    expected, seen = walk(source), walk(target)
    for missing in sorted(expected - seen):
        problems.append("missing: " + missing)
    for extra in sorted(seen - expected):
        problems.append("not in the source: " + extra)
    files = 0
    for name in sorted(expected & seen):
        a, b = os.path.join(source, name), os.path.join(target, name)
        if os.path.isdir(a):
            if not os.path.isdir(b):
                problems.append("not a folder: " + name)
            continue
        files += 1
        with open(a, "rb") as fa, open(b, "rb") as fb:
            if fa.read() != fb.read():
                problems.append("different bytes: " + name)
        ta, tb = int(os.stat(a).st_mtime), int(os.stat(b).st_mtime)
        if ta != tb:
            problems.append("different time: %s (%d, extracted %d)" % (name, ta, tb))
    for problem in problems[:20]:
        print("FAIL: " + problem)
    if problems:
        print("FAIL: %d difference(s)" % len(problems))
        return 1
    print("ok: %d files and %d folders equal in bytes and times" % (files, len(expected) - files))
    return 0


def pyzip(out, root, mode):
    if mode not in ("stored", "deflated", "pipe", "descriptors", "unsigned-descriptors"):
        raise SystemExit("unknown mode " + mode)
    deflated = mode in ("deflated", "descriptors", "unsigned-descriptors")
    compression = zipfile.ZIP_DEFLATED if deflated else zipfile.ZIP_STORED
    if mode in ("stored", "deflated"):
        add_tree(zipfile.ZipFile(out, "w", compression), root, True)
        return
    # On an output it cannot seek, zipfile flags every file for a data descriptor and
    # leaves the local header's CRC-32 and sizes 0; a folder entry gets neither.
    write_through_pipe(out, lambda pipe: add_tree(zipfile.ZipFile(pipe, "w", compression), root, mode == "pipe"))
    with zipfile.ZipFile(out) as z:
        infos = z.infolist()
    data = bytearray(open(out, "rb").read())
    for info in infos:
        at = info.header_offset
        left = struct.unpack_from("<III", data, at + 14)
        assert data[at:at + 4] == b"PK\x03\x04" and (info.is_dir() or (data[at + 6] & 8 and left == (0, 0, 0)))
    if mode == "pipe":
        return
    # The descriptor modes fill the local headers in from the central directory.
    for info in infos:
        struct.pack_into("<III", data, info.header_offset + 14, info.CRC, info.compress_size, info.file_size)
    if mode == "unsigned-descriptors":
        data = drop_descriptor_signatures(data, infos)
    open(out, "wb").write(data)


def pipe_members(out, specs):
    members = []
    for spec in specs:
        name, _, path = spec.partition("=")
        with open(path, "rb") as f:
            members.append((name, f.read()))

    # writestr goes through ZipFile.open, which on a pipe flags every member for a data
    # descriptor, a folder entry with data too.
    def add(pipe):
        with zipfile.ZipFile(pipe, "w", zipfile.ZIP_STORED) as z:
            for index, (name, data) in enumerate(members):
                info = zipfile.ZipInfo(name, time.localtime(BASE_TIME + 2 * 3607 * index)[:6])
                if info.is_dir():
                    info.external_attr = 0o40775 << 16 | 0x10  # as writestr marks a folder it names
                z.writestr(info, data)

    write_through_pipe(out, add)
    data = open(out, "rb").read()
    with zipfile.ZipFile(out) as z:
        infos = z.infolist()
    assert [info.filename for info in infos] == [name for name, _ in members]
    for info in infos:
        at = info.header_offset
        left = struct.unpack_from("<III", data, at + 14)
        assert data[at:at + 4] == b"PK\x03\x04" and data[at + 6] & 8 and left == (0, 0, 0), info.filename


def add_tree(z, root, with_folders):
    """Every file under root, and every folder when with_folders, in a sorted walk;
    closes z."""
    with z:
        for folder, dirs, names in sorted(os.walk(root)):
            for name in sorted(dirs + names if with_folders else names):
                path = os.path.join(folder, name)
                z.write(path, os.path.relpath(path, root))


def write_through_pipe(out, writer):
    """Calls writer with the write end of an operating-system pipe whose bytes go to out."""
    read_end, write_end = os.pipe()
    with open(out, "wb") as f:
        def copy():
            with os.fdopen(read_end, "rb") as pipe:
                for chunk in iter(lambda: pipe.read(65536), b""):
                    f.write(chunk)

        copier = threading.Thread(target=copy)
        copier.start()
        with os.fdopen(write_end, "wb") as pipe:
            writer(pipe)
        copier.join()


def drop_descriptor_signatures(data, infos):
    """The archive with each member's 16-byte data descriptor cut to its first form, the
    12 bytes after the signature, and the central directory's offsets moved to match."""
    out = bytearray()
    moved = {}
    for info in sorted(infos, key=lambda i: i.header_offset):
        at = info.header_offset
        name_length, extra_length = struct.unpack_from("<HH", data, at + 26)
        data_end = at + 30 + name_length + extra_length + info.compress_size
        descriptor = data[data_end:data_end + 16]
        assert descriptor[:4] == b"PK\x07\x08", info.filename
        moved[at] = len(out)
        out += data[at:data_end] + descriptor[4:]
    end = data.rindex(b"PK\x05\x06")
    directory_size, directory_offset = struct.unpack_from("<II", data, end + 12)
    directory = bytearray(data[directory_offset:end])
    record = 0
    while record < len(directory):
        assert directory[record:record + 4] == b"PK\x01\x02"
        lengths = struct.unpack_from("<HHH", directory, record + 28)
        offset, = struct.unpack_from("<I", directory, record + 42)
        struct.pack_into("<I", directory, record + 42, moved[offset])
        record += 46 + sum(lengths)
    tail = bytearray(data[end:])
    struct.pack_into("<I", tail, 16, len(out))
    return out + directory + tail


def raw_zip(entries, before_end=b""):
    """A ZIP archive from (name bytes, data, crc, method, flags, compressed size field
    [, central]): a stored member's uncompressed size field is its compressed one, and the
    central directory names the same CRC-32 and sizes, or those of central, a (crc,
    compressed, uncompressed) tuple, where a streaming writer left them 0 in the local
    header. before_end stands between the central directory and the end record."""
    local, central = bytearray(), bytearray()
    for name, data, crc, method, flags, csize, *real in entries:
        offset = len(local)
        header = struct.pack("<HHHHHIIIHH", 20, flags, method, 0x5000, 0x52A6, crc,
                             csize, csize if method == 0 else 0, len(name), 0)
        named = struct.pack("<III", *real[0]) if real else header[10:22]
        local += b"PK\x03\x04" + header + name + data
        central += (b"PK\x01\x02" + struct.pack("<H", 20) + header[:10] + named + header[22:-2] +
                    struct.pack("<HHHHII", 0, 0, 0, 0, 0, offset) + name)
    end = struct.pack("<HHHHIIH", 0, 0, len(entries), len(entries), len(central), len(local), 0)
    return bytes(local + central + before_end + b"PK\x05\x06" + end)


def hostile(out, kind, name):
    content = b"hostile member\n" * 20
    crc = zlib.crc32(content)
    deflated = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = deflated.compress(content) + deflated.flush()
    member = name.encode("latin-1") if name is not None else b"member.txt"
    if kind == "name":          # a stored file of the given name
        entries = [(member, content, crc, 0, 0, len(content))]
    elif kind == "flip":        # a stored member with one data byte changed
        bad = bytearray(content)
        bad[5] ^= 0xFF
        entries = [(member, bytes(bad), crc, 0, 0, len(bad))]
    elif kind == "method9":
        entries = [(member, packed, crc, 9, 0, len(packed))]
    elif kind == "random":      # random bytes as Deflate data
        noise = random.Random(9).randbytes(3000)
        entries = [(member, noise, crc, 8, 0, len(noise))]
    elif kind == "streamed":    # sizes only in the data descriptor, as a streaming writer leaves them
        descriptor = b"PK\x07\x08" + struct.pack("<III", crc, len(packed), len(content))
        entries = [(member, packed + descriptor, 0, 8, 8, 0)]
    elif kind == "huge":        # a compressed size of 0xFFFFFFF0
        entries = [(member, packed, crc, 8, 0, 0xFFFFFFF0)]
    else:
        raise SystemExit("unknown kind " + kind)
    with open(out, "wb") as f:
        f.write(raw_zip(entries))


def main(argv):
    if len(argv) >= 3 and argv[1] == "tree":
        make_tree(argv[2])
    elif len(argv) == 3 and argv[1] == "streamed-tree":
        make_streamed_tree(argv[2])
    elif len(argv) == 3 and argv[1] == "empty-tree":
        make_empty_tree(argv[2])
    elif len(argv) == 5 and argv[1] == "pyzip":
        pyzip(argv[2], argv[3], argv[4])
    elif len(argv) >= 4 and argv[1] == "pipe-members":
        pipe_members(argv[2], argv[3:])
    elif len(argv) in (4, 5) and argv[1] == "hostile":
        hostile(argv[2], argv[3], argv[4] if len(argv) == 5 else None)
    elif len(argv) == 4 and argv[1] == "compare":
        return compare(argv[2], argv[3])
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
