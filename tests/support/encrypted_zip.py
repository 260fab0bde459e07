#!/usr/bin/env python3
"""Writes a ZIP archive whose members carry the traditional PKWARE encryption, with
every byte chosen by the caller, so that tests of the decryption are deterministic.

  encrypted_zip.py OUT PASSWORD_HEX [--wrong HEX]... MEMBER...

  MEMBER is NAME=PATH[,stored][,descriptor][,check=crc|time|other][,plain]
    PATH        the member's content (a file)
    stored      store the data (deflated otherwise)
    descriptor  set flag bit 3 and write a data descriptor after the data; the local
                header keeps its CRC-32 and sizes
    check=...   the byte that the encryption header's last byte deciphers to: the high
                byte of the CRC-32, of the DOS time, or of neither (default: time with
                descriptor, else crc)
    plain       no encryption

Passwords are given in hex, so that any bytes can be tested. The eleven leading header
bytes are made from the member's index, not at random; for each member they are moved
on until no --wrong password would pass the check by chance (one in 256 would). Each
member's DOS time is chosen so that its high byte differs from the CRC-32's high byte,
which makes the two sources of the check value tell apart.
"""
import struct
import sys
import zlib

DOS_DATE = ((2021 - 1980) << 9) | (5 << 5) | 6   # 2021-05-06


class Keys:
    """The three keys of the cipher, updated with zlib's CRC-32 of one byte."""

    def __init__(self, password):
        self.k = [0x12345678, 0x23456789, 0x34567890]
        for byte in password:
            self.update(byte)

    @staticmethod
    def crc_step(key, byte):
        # One table step of the CRC-32 on the key, without its pre- and post-inversion.
        return zlib.crc32(bytes([byte]), key ^ 0xFFFFFFFF) ^ 0xFFFFFFFF

    def update(self, byte):
        k0 = self.crc_step(self.k[0], byte)
        k1 = ((self.k[1] + (k0 & 0xFF)) * 134775813 + 1) & 0xFFFFFFFF
        k2 = self.crc_step(self.k[2], k1 >> 24)
        self.k = [k0, k1, k2]

    def stream_byte(self):
        t = (self.k[2] | 2) & 0xFFFF
        return ((t * (t ^ 1)) >> 8) & 0xFF

    def encrypt(self, plain):
        out = bytearray()
        for byte in plain:
            out.append(byte ^ self.stream_byte())
            self.update(byte)
        return bytes(out)

    def decrypt(self, cipher):
        out = bytearray()
        for byte in cipher:
            plain = byte ^ self.stream_byte()
            out.append(plain)
            self.update(plain)
        return bytes(out)


def passes_check(password, header, check_value):
    return Keys(password).decrypt(header)[11] == check_value


def dos_time_for(crc):
    """10:mm:00 with a high byte other than the CRC-32's."""
    for minute in range(0, 60, 8):
        time = (10 << 11) | (minute << 5)
        if time >> 8 != crc >> 24:
            return time
    raise SystemExit("no time found")


def encrypted_header(index, password, wrong, check_value):
    for attempt in range(256):
        plain = bytes((index * 31 + attempt * 7 + i * 13) & 0xFF for i in range(11)) + bytes([check_value])
        header = Keys(password).encrypt(plain)
        if not any(passes_check(w, header, check_value) for w in wrong):
            return header
    raise SystemExit("no header that every wrong password fails")


def member_record(index, name, content, options, password, wrong):
    crc = zlib.crc32(content)
    time = dos_time_for(crc)
    stored = "stored" in options
    descriptor = "descriptor" in options
    encrypted = "plain" not in options
    if stored:
        data, method = content, 0
    else:
        packer = zlib.compressobj(9, zlib.DEFLATED, -15)
        data, method = packer.compress(content) + packer.flush(), 8
    check = options.get("check", "time" if descriptor else "crc")
    flags = (1 if encrypted else 0) | (8 if descriptor else 0)
    if encrypted:
        other = next(v for v in range(256) if v not in (crc >> 24, time >> 8))
        value = {"crc": crc >> 24, "time": time >> 8, "other": other}[check]
        header = encrypted_header(index, password, wrong, value)
        keys = Keys(password)
        keys.decrypt(header)  # the keys stand where the header leaves them
        data = header + keys.encrypt(data)
    fields = struct.pack("<HHHHHIIIHH", 20, flags, method, time, DOS_DATE, crc, len(data), len(content),
                         len(name), 0)
    local = b"PK\x03\x04" + fields + name + data
    if descriptor:
        local += b"PK\x07\x08" + struct.pack("<III", crc, len(data), len(content))
    central = (b"PK\x01\x02" + struct.pack("<H", 20) + fields[:-2] +
               struct.pack("<HHHHII", 0, 0, 0, 0, 0, 0) + name)
    return local, central


def parse_member(text):
    name, _, rest = text.partition("=")
    parts = rest.split(",")
    options = {}
    for part in parts[1:]:
        key, _, value = part.partition("=")
        options[key] = value
    with open(parts[0], "rb") as f:
        content = f.read()
    return name.encode("latin-1"), content, options


def main(argv):
    if len(argv) < 4:
        print(__doc__)
        return 2
    out, password = argv[1], bytes.fromhex(argv[2])
    wrong, members = [], []
    i = 3
    while i < len(argv):
        if argv[i] == "--wrong":
            wrong.append(bytes.fromhex(argv[i + 1]))
            i += 2
        else:
            members.append(parse_member(argv[i]))
            i += 1
    local, central = bytearray(), bytearray()
    for index, (name, content, options) in enumerate(members):
        offset = len(local)
        record, directory = member_record(index, name, content, options, password, wrong)
        local += record
        central += directory[:-len(name) - 4] + struct.pack("<I", offset) + name
    end = struct.pack("<HHHHIIH", 0, 0, len(members), len(members), len(central), len(local), 0)
    with open(out, "wb") as f:
        f.write(bytes(local + central + b"PK\x05\x06" + end))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
