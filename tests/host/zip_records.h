// Hand-made ZIP records for the walk and extraction tests: each function returns the
// bytes of one record, so a test lays out exactly the sequence it means.
#pragma once
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/pkware_keys.h"
#include "tests/support/raw_deflate.h"

namespace zip_records {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// Byte by byte: GCC 12 sees a false overflow in some inlined range inserts here.
inline void PutText(Bytes& out, const std::string& text) {
  for (char c : text) out.push_back(static_cast<uint8_t>(c));
}
inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
inline Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }
inline Bytes Slice(const Bytes& bytes, size_t from, size_t to) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to));
}
inline uint32_t Crc(const Bytes& data) {
  return static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
}

// Bytes of a fixed pseudo-random sequence: the same seed gives the same bytes.
inline Bytes NoiseBytes(size_t size, uint32_t seed) {
  Bytes out(size);
  for (uint8_t& b : out) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<uint8_t>(seed >> 16);
  }
  return out;
}

// 2026-12-14 10:20:30, local time.
constexpr uint16_t kDate = ((2026 - 1980) << 9) | (12 << 5) | 14;
constexpr uint16_t kTime = (10 << 11) | (20 << 5) | (30 / 2);

// One member: its local header fields, its name and extra field, and the stored data
// (compressed, encryption header included).
struct Member {
  std::string name;
  Bytes data;                  // the member's data as it lies in the archive
  uint32_t crc = 0;
  uint32_t uncompressed = 0;
  uint16_t method = 0;
  uint16_t flags = 0;
  uint16_t time = kTime;
  uint16_t date = kDate;
  Bytes extra;
  // Sizes as written in the local header; unset, the real ones.
  int64_t compressedField = -1;
  int64_t nameLengthField = -1;
};

inline Member Stored(const std::string& name, const Bytes& content) {
  Member m;
  m.name = name;
  m.data = content;
  m.crc = Crc(content);
  m.uncompressed = static_cast<uint32_t>(content.size());
  return m;
}

inline Member Deflated(const std::string& name, const Bytes& content, int level = 6) {
  Member m = Stored(name, content);
  m.data = RawDeflate(content, level);
  m.method = 8;
  return m;
}

inline Member Folder(const std::string& name) { return Stored(name, {}); }

// The member with flag bit 3 set: a data descriptor follows its data.
inline Member WithDescriptor(Member m) {
  m.flags |= 8;
  return m;
}

// The member's local header as a writer that streams its output leaves it: flag bit 3
// set and the CRC-32 left 0 for the data descriptor (Info-ZIP's zip -0 and bsdtar on a
// pipe); with sizesToo both sizes as well (Python's zipfile on a pipe). Its data stays.
inline Member LeftForDescriptor(Member m, bool sizesToo) {
  m.flags |= 8;
  m.crc = 0;
  if (sizesToo) {
    m.compressedField = 0;
    m.uncompressed = 0;
  }
  return m;
}

// Traditional PKWARE encryption, written here independently of the stub's code: the
// member's data gets a 12-byte encryption header (11 bytes from seed and the check
// byte: the CRC-32's high byte, or the DOS time's for a member with flag bit 3) and is
// enciphered with the password.
inline Member Encrypted(Member m, const std::string& password, uint32_t seed) {
  PkwareKeys keys(password);
  Bytes plain = NoiseBytes(11, seed);
  plain.push_back(static_cast<uint8_t>((m.flags & 8) != 0 ? m.time >> 8 : m.crc >> 24));
  plain.insert(plain.end(), m.data.begin(), m.data.end());
  Bytes cipher;
  for (uint8_t p : plain) {
    cipher.push_back(static_cast<uint8_t>(p ^ keys.Stream()));
    keys.Update(p);
  }
  m.data = cipher;
  m.flags |= 1;
  return m;
}

// The local header (signature, 26 bytes, name, extra field) and the data.
inline Bytes Local(const Member& m) {
  Bytes out;
  PutText(out, "PK\x03\x04");
  Put16(out, 20);
  Put16(out, m.flags);
  Put16(out, m.method);
  Put16(out, m.time);
  Put16(out, m.date);
  Put32(out, m.crc);
  Put32(out, m.compressedField >= 0 ? static_cast<uint32_t>(m.compressedField)
                                    : static_cast<uint32_t>(m.data.size()));
  Put32(out, m.uncompressed);
  Put16(out, m.nameLengthField >= 0 ? static_cast<uint32_t>(m.nameLengthField)
                                    : static_cast<uint32_t>(m.name.size()));
  Put16(out, static_cast<uint32_t>(m.extra.size()));
  PutText(out, m.name);
  out.insert(out.end(), m.extra.begin(), m.extra.end());
  out.insert(out.end(), m.data.begin(), m.data.end());
  return out;
}

// A data descriptor with its signature (16 bytes).
inline Bytes Descriptor(const Member& m) {
  Bytes out;
  PutText(out, "PK\x07\x08");
  Put32(out, m.crc);
  Put32(out, static_cast<uint32_t>(m.data.size()));
  Put32(out, m.uncompressed);
  return out;
}

// A data descriptor in its first form, without a signature (12 bytes).
inline Bytes UnsignedDescriptor(const Member& m) {
  const Bytes signed16 = Descriptor(m);
  return Bytes(signed16.begin() + 4, signed16.end());
}

// The members as Python's zipfile writes them to a pipe: each local header with its
// CRC-32 and sizes left 0, its data, then its 16-byte data descriptor.
inline Bytes PipedMembers(const std::vector<Member>& members) {
  Bytes out;
  for (const Member& m : members) out = Join({out, Local(LeftForDescriptor(m, true)), Descriptor(m)});
  return out;
}

// A digital signature record: its signature, a 2-byte size and that many bytes. The walk
// reads 18 bytes after the signature, so it should carry at least 16.
inline Bytes DigitalSignature(size_t size) {
  Bytes out;
  PutText(out, "PK\x05\x05");
  Put16(out, static_cast<uint32_t>(size));
  const Bytes data = NoiseBytes(size, 5);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

// A central directory record for a name; its fields are not used by the walk.
inline Bytes Central(const std::string& name, const std::string& comment = "") {
  Bytes out;
  PutText(out, "PK\x01\x02");
  for (int i = 0; i < 12; ++i) Put16(out, 0);   // versions .. sizes
  Put16(out, static_cast<uint32_t>(name.size()));
  Put16(out, 0);                                 // extra length
  Put16(out, static_cast<uint32_t>(comment.size()));
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, 0);
  Put32(out, 0);
  PutText(out, name);
  PutText(out, comment);
  return out;
}

// An end record whose counts and directory size are 0 (the walk reads only its comment
// length). A directory offset of kSignatureAsOffset puts an end record's signature among
// its fields.
constexpr uint32_t kSignatureAsOffset = 0x06054B50;  // "PK\5\6", 101,010,256 bytes
inline Bytes End(const std::string& comment = "", uint32_t directoryOffset = 0) {
  Bytes out;
  PutText(out, "PK\x05\x06");
  for (int i = 0; i < 4; ++i) Put16(out, 0);
  Put32(out, 0);
  Put32(out, directoryOffset);
  Put16(out, static_cast<uint32_t>(comment.size()));
  PutText(out, comment);
  return out;
}

// A whole archive: each member's local record (and its data descriptor when flag bit 3
// is set), a central directory whose records name each member's flags, sizes and
// local header offset, and the end record.
inline Bytes Archive(const std::vector<Member>& members) {
  Bytes locals;
  Bytes directory;
  for (const Member& m : members) {
    const uint32_t offset = static_cast<uint32_t>(locals.size());
    const Bytes local = Local(m);
    locals.insert(locals.end(), local.begin(), local.end());
    if (m.flags & 8) {
      const Bytes descriptor = Descriptor(m);
      locals.insert(locals.end(), descriptor.begin(), descriptor.end());
    }
    PutText(directory, "PK\x01\x02");
    Put16(directory, 20);
    Put16(directory, 20);
    Put16(directory, m.flags);
    Put16(directory, m.method);
    Put16(directory, m.time);
    Put16(directory, m.date);
    Put32(directory, m.crc);
    Put32(directory, static_cast<uint32_t>(m.data.size()));
    Put32(directory, m.uncompressed);
    Put16(directory, static_cast<uint32_t>(m.name.size()));
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put16(directory, 0);
    Put32(directory, 0);
    Put32(directory, offset);
    PutText(directory, m.name);
  }
  Bytes end;
  PutText(end, "PK\x05\x06");
  Put16(end, 0);
  Put16(end, 0);
  Put16(end, static_cast<uint32_t>(members.size()));
  Put16(end, static_cast<uint32_t>(members.size()));
  Put32(end, static_cast<uint32_t>(directory.size()));
  Put32(end, static_cast<uint32_t>(locals.size()));
  Put16(end, 0);
  return Join({locals, directory, end});
}

}  // namespace zip_records
