#!/usr/bin/env python3
"""Fixtures of the double-byte tests: names as a Japanese (code page 932) or Traditional
Chinese (code page 950) system writes them, made at test time.

  double_byte.py tree DIR CODEPAGE      files and folders whose names hold characters with
                                        the second bytes 0x5C ('\\') and 0x7C ('|') in that
                                        code page, UTF-8 on disk as Wine shows them
  double_byte.py pyzip OUT DIR CODEPAGE Python's zipfile, deflated, every name stored in the
                                        code page without the UTF-8 flag
  double_byte.py raw-names OUT NAME...  a stored member for each NAME, given as hexadecimal
                                        bytes and stored as they are (no UTF-8 flag)
  double_byte.py check ZIP CODEPAGE     exit code 1 unless every name of ZIP is stored in
                                        the code page (no UTF-8 flag) and at least one holds
                                        a second byte 0x5C and one 0x7C
"""
import os
import sys
import zipfile

BASE_TIME = 1620284890  # 2021-05-06, an even second

# Characters whose second byte is 0x5C or 0x7C: ソ 83 5C, 表 95 5C, 十 8F 5C, 能 94 5C,
# ポ 83 7C in code page 932; 功 A5 5C, 許 B3 5C, 蓋 BB 5C, 四 A5 7C in code page 950.
TREES = {
    "932": {
        "ソフト/レポート.txt": b"report\n" * 50,
        "ソフト/表示/能力.txt": b"deep\n",
        "表/ソ": b"a file whose name ends in 0x5C\n",
        "ポ.txt": b"\x00\x01binary\xff" * 300,
        "十/": None,
        "ascii.txt": b"plain\n",
    },
    "950": {
        "功能/許可.txt": b"permit\n" * 50,
        "功能/四/蓋.txt": b"deep\n",
        "四": b"a file whose name ends in 0x7C\n",
        "許/": None,
        "ascii.txt": b"plain\n",
    },
}


def make_tree(root, codepage):
    for index, (name, data) in enumerate(sorted(TREES[codepage].items())):
        path = os.path.join(root, name)
        if data is None:
            os.makedirs(path, exist_ok=True)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        stamp = BASE_TIME + 2 * 3607 * index
        os.utime(path, (stamp, stamp))


class CodePageInfo(zipfile.ZipInfo):
    """A name stored in a code page, as archivers on such a system store it."""
    codepage = "cp932"

    def _encodeFilenameFlags(self):
        return self.filename.encode(self.codepage), self.flag_bits


def pyzip(out, root, codepage):
    CodePageInfo.codepage = "cp" + codepage
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for folder, dirs, names in sorted(os.walk(root)):
            for name in sorted(dirs + names):
                path = os.path.join(folder, name)
                info = CodePageInfo.from_file(path, os.path.relpath(path, root))
                if info.is_dir():
                    z.writestr(info, b"")
                else:
                    info.compress_type = zipfile.ZIP_DEFLATED
                    with open(path, "rb") as f:
                        z.writestr(info, f.read())


def raw_names(out, names):
    class RawInfo(CodePageInfo):
        codepage = "latin-1"

    with zipfile.ZipFile(out, "w", zipfile.ZIP_STORED) as z:
        for index, name in enumerate(names):
            info = RawInfo(bytes.fromhex(name).decode("latin-1"), date_time=(2021, 5, 6, 8, 0, 2 * index))
            z.writestr(info, b"member %d\n" % index)


def check(path, codepage):
    problems, seconds = [], set()
    with zipfile.ZipFile(path) as z:
        for info in z.infolist():
            if info.flag_bits & 0x800:
                problems.append("UTF-8 flag on " + info.filename)
                continue
            raw = info.orig_filename.encode("cp437")
            try:
                raw.decode("cp" + codepage)
            except UnicodeDecodeError:
                problems.append("not code page %s: %r" % (codepage, raw))
            i = 0
            while i < len(raw):
                if raw[i] >= 0x81 and i + 1 < len(raw):
                    seconds.add(raw[i + 1])
                    i += 2
                else:
                    i += 1
    for wanted in (0x5C, 0x7C):
        if wanted not in seconds:
            problems.append("no name with the second byte 0x%02X" % wanted)
    for problem in problems:
        print("FAIL: " + problem)
    if not problems:
        print("ok: every name in code page %s, second bytes 0x5C and 0x7C among them" % codepage)
    return 1 if problems else 0


def main(argv):
    if len(argv) == 4 and argv[1] == "tree":
        make_tree(argv[2], argv[3])
    elif len(argv) == 5 and argv[1] == "pyzip":
        pyzip(argv[2], argv[3], argv[4])
    elif len(argv) >= 4 and argv[1] == "raw-names":
        raw_names(argv[2], argv[3:])
    elif len(argv) == 4 and argv[1] == "check":
        return check(argv[2], argv[3])
    else:
        print(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
