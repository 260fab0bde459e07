/*
 * Reads a ZIP archive's member list through its end record. FindEndRecord loads up to the last 22
 * + 65535 bytes and searches them backwards for the end signature, because a comment of up to
 * 65535 bytes may follow the record. ReadCentralDirectory takes the entry count, directory size
 * and offset from that record and rejects spanned and Zip64 archives. It then reads the whole
 * directory into memory and walks its variable-length headers, copying their fields into
 * MemberRecord values. Every failure returns false with a message in error.
 */
#include "tools/refunzip/central_directory.h"

#include <algorithm>

#include "tools/refunzip/little_endian.h"

namespace {

constexpr uint32_t kEndRecordSignature = 0x06054b50;
constexpr uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr size_t kEndRecordSize = 22;
constexpr size_t kCentralHeaderSize = 46;
constexpr size_t kLongestComment = 0xFFFF;

// Finds the end record in the archive's last bytes, searching backwards past a comment.
bool FindEndRecord(ArchiveFile& archive, std::vector<uint8_t>& record, std::string& error) {
  // The tail is the whole file when the file is shorter than the longest possible tail.
  uint64_t tailSize = std::min<uint64_t>(archive.Size(), kEndRecordSize + kLongestComment);
  std::vector<uint8_t> tail(static_cast<size_t>(tailSize));
  // Fewer than 22 bytes cannot hold an end record.
  if (tailSize < kEndRecordSize || !archive.Seek(archive.Size() - tailSize) ||
      !archive.Read(tail.data(), tail.size())) {
    error = "cannot read the end of the archive";
    return false;
  }
  // Starts at the last position where a full 22-byte record fits and runs down to 0, because at--
  // > 0 tests before it decrements. A 22-byte tail tries only position 0. The first match found is
  // the one nearest the end.
  for (size_t at = tail.size() - kEndRecordSize + 1; at-- > 0;) {
    if (Read32(&tail[at]) == kEndRecordSignature) {
      record.assign(tail.begin() + static_cast<ptrdiff_t>(at),
                    tail.begin() + static_cast<ptrdiff_t>(at + kEndRecordSize));
      return true;
    }
  }
  error = "no end record: not a ZIP archive";
  return false;
}

}  // namespace

bool ReadCentralDirectory(ArchiveFile& archive, std::vector<MemberRecord>& members,
                          std::string& error) {
  std::vector<uint8_t> end;
  if (!FindEndRecord(archive, end, error)) return false;
  // End record layout: the disk numbers at 4 and 6, the total entry count at 10, the directory
  // size at 12 and its offset at 16.
  uint16_t entries = Read16(&end[10]);
  uint32_t directorySize = Read32(&end[12]);
  uint32_t directoryOffset = Read32(&end[16]);
  if (Read16(&end[4]) != 0 || Read16(&end[6]) != 0) {
    error = "spanned archives are not supported";
    return false;
  }
  // These all-ones values mark fields that are kept in a Zip64 record instead.
  if (entries == 0xFFFF || directoryOffset == 0xFFFFFFFF) {
    error = "Zip64 archives are not supported";
    return false;
  }
  // The sum is taken in 64 bits so a large offset plus size cannot wrap around.
  if (static_cast<uint64_t>(directoryOffset) + directorySize > archive.Size()) {
    error = "the central directory lies past the end of the archive";
    return false;
  }
  std::vector<uint8_t> directory(directorySize);
  if (!archive.Seek(directoryOffset) || !archive.Read(directory.data(), directory.size())) {
    error = "cannot read the central directory";
    return false;
  }

  members.clear();
  members.reserve(entries);
  size_t at = 0;
  // Only the entry count from the end record is walked; any bytes left in the directory after it
  // are ignored.
  for (uint16_t i = 0; i < entries; ++i) {
    if (at + kCentralHeaderSize > directory.size() ||
        Read32(&directory[at]) != kCentralHeaderSignature) {
      error = "damaged central directory";
      return false;
    }
    const uint8_t* h = &directory[at];
    size_t nameLength = Read16(h + 28);
    // A header is 46 fixed bytes plus the name, extra field (length at 30) and comment (length at
    // 32): name 8, extra 4 and comment 0 give 58.
    size_t recordSize = kCentralHeaderSize + nameLength + Read16(h + 30) + Read16(h + 32);
    if (at + recordSize > directory.size()) {
      error = "damaged central directory";
      return false;
    }
    MemberRecord member;
    member.flags = Read16(h + 8);
    member.method = Read16(h + 10);
    member.dosTime = Read16(h + 12);
    member.dosDate = Read16(h + 14);
    member.crc = Read32(h + 16);
    member.compressedSize = Read32(h + 20);
    member.uncompressedSize = Read32(h + 24);
    // The CRC and sizes come from the central directory, not from the local header.
    member.localHeaderOffset = Read32(h + 42);
    member.name.assign(reinterpret_cast<const char*>(h + kCentralHeaderSize), nameLength);
    members.push_back(std::move(member));
    at += recordSize;
  }
  return true;
}
