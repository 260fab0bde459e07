/*
 * Finds an archive's end record, walks the central directory it names into a list of entries, and
 * lets RelocateZip shift the stored offsets by the archive's place in a larger file.
 * ReadZipDirectory is the only parser and checks that the end record, the records and the local
 * header signatures agree before anything is returned. RelocateZip rereads the directory itself
 * and then rewrites the offsets in place.
 */
#include "tools/sfxpack/zip_archive.h"

namespace {

constexpr uint32_t kEndRecordSignature = 0x06054B50;
constexpr uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr uint32_t kEndRecordSize = 22;
constexpr uint32_t kCentralHeaderSize = 46;

// The end record whose comment reaches exactly to the end of the archive.
uint64_t FindEndRecord(const Bytes& zip) {
  if (zip.size() < kEndRecordSize) throw std::runtime_error("the ZIP archive is too short for an end record");
  // The first candidate is size - 22, the last place a whole end record can start; the
  // post-decrement also reaches offset 0.
  for (uint64_t at = zip.size() - kEndRecordSize + 1; at-- > 0;) {
    // The comment length at +20 must bring the record exactly to the archive's end, so a signature
    // inside a comment is passed over.
    if (zip[at] == 0x50 && Read32(zip, at, "the end record") == kEndRecordSignature &&
        at + kEndRecordSize + Read16(zip, at + 20, "the end record") == zip.size())
      return at;
    // A 16-bit comment is at most 65535 bytes, so no end record can start earlier than 22 + 65535
    // bytes before the end.
    if (zip.size() - at > kEndRecordSize + 0xFFFF) break;
  }
  throw std::runtime_error("the ZIP archive has no end-of-central-directory record");
}

}  // namespace

ZipDirectory ReadZipDirectory(const Bytes& zip) {
  ZipDirectory directory;
  const uint64_t end = FindEndRecord(zip);
  if (Read16(zip, end + 4, "the end record") != 0 || Read16(zip, end + 6, "the end record") != 0)
    throw std::runtime_error("spanned ZIP archives are not supported");
  const uint32_t entries = Read16(zip, end + 10, "the end record");
  const uint32_t directorySize = Read32(zip, end + 12, "the end record");
  const uint32_t directoryOffset = Read32(zip, end + 16, "the end record");
  // Example: a directory at 1000 of 200 bytes needs the end record at 1200; a prefix or a Zip64
  // record between breaks that sum.
  if (uint64_t{directoryOffset} + directorySize != end)
    throw std::runtime_error("the ZIP archive must start at offset 0 and carry no Zip64 records");

  uint64_t record = directoryOffset;
  for (uint32_t i = 0; i < entries; ++i) {
    if (Read32(zip, record, "a central directory record") != kCentralHeaderSignature)
      throw std::runtime_error("the ZIP archive's central directory is damaged");
    ZipEntry entry;
    entry.record = record;
    entry.flags = Read16(zip, record + 8, "a central directory record");
    entry.compressedSize = Read32(zip, record + 20, "a central directory record");
    entry.uncompressedSize = Read32(zip, record + 24, "a central directory record");
    entry.nameLength = Read16(zip, record + 28, "a central directory record");
    entry.localOffset = Read32(zip, record + 42, "a central directory record");
    if (Read32(zip, entry.localOffset, "a local file header") != kLocalHeaderSignature)
      throw std::runtime_error("a central directory record points at no local file header");
    // 46 fixed bytes plus the name, the extra field at +30 and the comment at +32.
    entry.recordSize = kCentralHeaderSize + entry.nameLength +
                       Read16(zip, record + 30, "a central directory record") +
                       Read16(zip, record + 32, "a central directory record");
    directory.entries.push_back(entry);
    record += entry.recordSize;
  }
  // The records must end exactly where the end record begins.
  if (record != end) throw std::runtime_error("the ZIP archive's central directory does not match its end record");
  directory.directoryOffset = directoryOffset;
  directory.endRecord = end;
  return directory;
}

ZipFacts RelocateZip(Bytes& zip, uint32_t base) {
  const ZipDirectory directory = ReadZipDirectory(zip);
  // Keeps every shifted offset, up to base + end record, inside 32 bits.
  if (uint64_t{base} + zip.size() > 0xFFFFFFFFu) throw std::runtime_error("the self-extractor would be larger than 4 GiB");
  uint64_t total = 0;
  for (const ZipEntry& entry : directory.entries) {
    total += entry.uncompressedSize;
    Write32(zip, entry.record + 42, base + entry.localOffset);
  }
  if (total > 0xFFFFFFFFu) throw std::runtime_error("the members' total size does not fit in 32 bits");
  Write32(zip, directory.endRecord + 16, base + static_cast<uint32_t>(directory.directoryOffset));
  return {static_cast<uint32_t>(base + directory.endRecord), static_cast<uint32_t>(total)};
}
