#include "tests/fuzz/reference_reader.h"

#include <zlib.h>

#include "core/platform.h"
#include "tests/support/pkware_keys.h"

namespace reference_reader {

namespace {

constexpr uint32_t kMaxName = 200;

uint32_t Get16(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }
uint32_t Get32(const Bytes& b, size_t at) { return Get16(b, at) | Get16(b, at + 2) << 16; }

bool SignatureAt(const Bytes& b, size_t at, uint8_t third, uint8_t fourth) {
  return b[at] == 'P' && b[at + 1] == 'K' && b[at + 2] == third && b[at + 3] == fourth;
}

// A name's last character, stepped as the system's code page reads it (a NUL byte
// alone), is a '/' or a '\'.
bool EndsInSeparator(const std::string& name) {
  size_t last = name.size();
  for (size_t i = 0; i < name.size();) {
    last = i;
    const bool pair = name[i] != '\0' && IsLeadByte(static_cast<uint8_t>(name[i])) && i + 1 < name.size() &&
                      name[i + 1] != '\0';
    i += pair ? 2 : 1;
  }
  return last + 1 == name.size() && (name[last] == '/' || name[last] == '\\');
}

// zlib's raw inflate of the bytes, everything it gives until it stops; complete once it
// reaches the stream's end.
Bytes Inflate(const Bytes& in, bool* complete) {
  Bytes out;
  *complete = false;
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return out;
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  uint8_t chunk[16384];
  for (;;) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    const int result = inflate(&z, Z_SYNC_FLUSH);
    out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
    *complete = result == Z_STREAM_END;
    if (result != Z_OK || (z.avail_in == 0 && z.avail_out != 0)) break;
  }
  inflateEnd(&z);
  return out;
}

// The 4 bytes at `at` open a record that may follow a member: a local header, a central
// directory record, an end record or a digital signature.
bool RecordAt(const Bytes& b, size_t at) {
  return at + 4 <= b.size() && (SignatureAt(b, at, 3, 4) || SignatureAt(b, at, 1, 2) || SignatureAt(b, at, 5, 6) ||
                                SignatureAt(b, at, 5, 5));
}

// The length of the data descriptor at `at`, whose first 12 bytes the archive holds. A
// 16-byte one opens with the signature and holds the compressed size at +8. A 12-byte
// one holds it at +4; its CRC-32 at +0 may read as the signature too. So the signature
// makes it 16 bytes unless only +4 holds the size. Where both do (a stored member, its
// two sizes one), the local header's CRC-32 tells: the signature's value makes it 12,
// another value 16; left 0, a record that begins right after the 12 bytes makes it 12.
size_t DescriptorLength(const Bytes& archive, size_t at, uint32_t compressed, uint32_t headerCrc) {
  if (!SignatureAt(archive, at, 7, 8)) return 12;
  const bool unsignedFits = Get32(archive, at + 4) == compressed;
  const bool signedFits = Get32(archive, at + 8) == compressed;
  if (!unsignedFits) return 16;
  if (!signedFits) return 12;
  if (headerCrc == 0) return RecordAt(archive, at + 12) ? 12 : 16;
  return headerCrc == Get32(archive, at) ? 12 : 16;
}

// Where a member whose sizes a streaming writer left for the data descriptor really
// ends, as far as its bytes tell: after the first descriptor that holds the distance
// from the data's start as its compressed size, with a record right after it. 0 when
// none is found.
size_t StreamedEnd(const Bytes& archive, size_t dataStart) {
  for (size_t at = dataStart; at + 16 <= archive.size(); ++at) {
    const uint32_t distance = static_cast<uint32_t>(at - dataStart);
    if (SignatureAt(archive, at, 7, 8) && Get32(archive, at + 8) == distance && RecordAt(archive, at + 16))
      return at + 16;
    if (Get32(archive, at + 4) == distance && RecordAt(archive, at + 12)) return at + 12;
  }
  return 0;
}

// The record at `at` that ends the walk, an end record or a digital signature record, is
// the end record at `carried` (the rule in reference_reader.h).
bool EndsAtCarried(const Bytes& archive, size_t at, size_t carried) {
  if (carried < at) return false;
  if (SignatureAt(archive, at, 5, 5)) return carried <= at + 6 + Get16(archive, at + 4);
  return carried + 4 <= at + 22 + Get16(archive, at + 20);
}

}  // namespace

Reading Read(const Bytes& archive, size_t carriedEnd) {
  Reading r;
  const size_t size = archive.size();
  size_t at = 0;
  bool inMembers = true;  // no record but members and markers met yet
  auto stop = [&](const std::string& why, bool memberFailure, bool nothingMade) {
    r.end = why;
    r.endsAtMember = memberFailure;
    r.nothingMade = nothingMade;
    if (inMembers) r.recordsEnd = at;
    return r;
  };
  for (;;) {
    if (size - at < 4) return stop("read error 9", false, false);
    if (SignatureAt(archive, at, 3, 4)) {
      if (size - at < 30) return stop("read error 4", false, false);
      Member m;
      m.start = at;
      m.flags = static_cast<uint16_t>(Get16(archive, at + 6));
      m.method = static_cast<uint16_t>(Get16(archive, at + 8));
      m.dosTime = static_cast<uint16_t>(Get16(archive, at + 10));
      m.dosDate = static_cast<uint16_t>(Get16(archive, at + 12));
      m.headerCrc = m.crc = Get32(archive, at + 14);
      const uint32_t compressed = Get32(archive, at + 18);
      const uint32_t nameLength = Get16(archive, at + 26);
      const uint32_t extraLength = Get16(archive, at + 28);
      if (nameLength > kMaxName) return stop("message 50", false, false);
      if (size - at - 30 < nameLength) return stop("read error 1", false, false);
      m.name.assign(archive.begin() + static_cast<std::ptrdiff_t>(at + 30),
                    archive.begin() + static_cast<std::ptrdiff_t>(at + 30 + nameLength));
      m.folderEntry = EndsInSeparator(m.name);
      const size_t dataStart = at + 30 + nameLength + extraLength;
      if (dataStart > size) return stop("read error 4", false, false);
      const bool described = (m.flags & 8) != 0;
      // A member whose sizes a streaming writer left for the data descriptor: its data
      // cannot be found, so it is read only when it is empty. Its descriptor then stands
      // right after the name and extra field, all three words 0, and a record follows.
      // A file's deflated and encrypted data is never empty; a folder entry's data is
      // never read, so its descriptor alone tells.
      if (described && compressed == 0) {
        m.wholeEnd = m.end = dataStart;
        const bool mayBeEmpty = m.folderEntry || (m.method != 8 && (m.flags & 1) == 0);
        const size_t length = size - dataStart < 12 ? 0 : DescriptorLength(archive, dataStart, 0, m.headerCrc);
        if (mayBeEmpty && (length == 0 || size - dataStart < length)) {
          r.members.push_back(m);
          return stop("read error 2", true, true);
        }
        const size_t words = dataStart + length - 12;
        const bool empty = mayBeEmpty && Get32(archive, words) == 0 && Get32(archive, words + 4) == 0 &&
                           Get32(archive, words + 8) == 0 && RecordAt(archive, dataStart + length);
        if (!empty) {
          m.streamedEnd = StreamedEnd(archive, dataStart);
          r.members.push_back(m);
          return stop("message 29", true, true);
        }
        m.end = dataStart + length;
        r.members.push_back(m);
        at = m.end;
        continue;
      }
      if (size - dataStart < compressed) {
        r.members.push_back(m);
        return stop("read error 2", true, true);
      }
      const size_t dataEnd = dataStart + compressed;
      m.data.assign(archive.begin() + static_cast<std::ptrdiff_t>(dataStart),
                    archive.begin() + static_cast<std::ptrdiff_t>(dataEnd));
      const size_t cipherHeader = (m.flags & 1) != 0 ? std::min<size_t>(12, compressed) : 0;
      m.wholeEnd = m.folderEntry ? dataEnd : dataStart + cipherHeader;
      m.end = dataEnd;
      if (described) {
        // The descriptor: CRC-32, compressed size, uncompressed size (12 bytes), with
        // the signature PK78 in front in the later form (16 bytes).
        m.end += 12;
        if (m.end <= size) {
          m.end += DescriptorLength(archive, dataEnd, compressed, m.headerCrc) - 12;
          // A streaming writer leaves a file's CRC-32 0 in the local header and writes
          // it into the descriptor, found where the sizes say.
          const size_t words = m.end - 12;
          if (!m.folderEntry && m.crc == 0 && Get32(archive, words + 4) == compressed)
            m.crc = Get32(archive, words);
        }
      }
      r.members.push_back(m);
      if (m.end > size) {
        at = dataEnd;
        return stop("read error 2", true, false);
      }
      at = m.end;
      continue;
    }
    if (SignatureAt(archive, at, '0', '0')) {
      if (inMembers) r.markers.push_back(at);
      at += 4;
      continue;
    }
    if (inMembers) r.recordsEnd = at;
    inMembers = false;
    if (SignatureAt(archive, at, 1, 2)) {
      if (size - at < 46) return stop("read error 6", false, false);
      const uint32_t nameLength = Get16(archive, at + 28);
      if (nameLength > kMaxName) return stop("message 50", false, false);
      if (size - at - 46 < nameLength) return stop("read error 1", false, false);
      const size_t next = at + 46 + nameLength + Get16(archive, at + 30) + Get16(archive, at + 32);
      if (next > size) return stop("read error 6", false, false);
      at = next;
    } else if (SignatureAt(archive, at, 5, 6) || SignatureAt(archive, at, 5, 5)) {
      if (size - at < 22) return stop("read error 7", false, false);
      if (carriedEnd != 0 && !EndsAtCarried(archive, at, carriedEnd)) return stop("message 39", false, false);
      return stop("", false, false);
    } else {
      // A data descriptor's signature, where no record may begin, or bytes that begin
      // no record.
      return stop("message 31", false, false);
    }
  }
}

Output MemberOutput(const Member& member, const std::string& password) {
  Output out;
  Bytes data = member.data;
  if ((member.flags & 1) != 0) {
    if (password.empty()) return {{}, "no password"};
    if (data.size() < 12) return {{}, "read error 14"};
    PkwareKeys keys(password);
    for (uint8_t& b : data) b = keys.Decipher(b);
    const uint8_t check = (member.flags & 8) != 0 ? member.dosTime >> 8 : member.headerCrc >> 24;
    if (data[11] != check) return {{}, "wrong password"};
    data.erase(data.begin(), data.begin() + 12);
  }
  if (data.empty()) return out;
  if (member.method == 0) {
    out.bytes = data;
  } else if (member.method == 8) {
    out.bytes = Inflate(data, &out.complete);
  } else {
    out.error = "method " + std::to_string(member.method);
  }
  return out;
}

}  // namespace reference_reader
