// Reading an ordinary ZIP archive's central directory, and making its stored offsets
// count from the start of the file it is appended to.
#pragma once
#include <vector>

#include "tools/sfxpack/bytes.h"

// One central directory record and the member it names.
struct ZipEntry {
  uint64_t record;          // the record's offset in the archive
  uint64_t recordSize;      // 46 bytes, name, extra field and comment
  uint32_t localOffset;     // where the member's local header begins
  uint32_t compressedSize;
  uint32_t uncompressedSize;
  uint32_t flags;
  uint32_t nameLength;
};

struct ZipDirectory {
  std::vector<ZipEntry> entries;  // in the directory's order
  uint64_t directoryOffset;
  uint64_t endRecord;             // the end record's offset; its comment reaches the archive's end
};

// The central directory of an archive that begins at its own offset 0: no prefix, no
// Zip64, not spanned. Every record must point at a local header. Throws
// std::runtime_error with the reason otherwise.
ZipDirectory ReadZipDirectory(const Bytes& zip);

struct ZipFacts {
  uint32_t endRecordOffset;        // in the self-extractor file
  uint32_t totalUncompressedSize;  // sum over the central directory
};

// Adds base (the archive's offset in the self-extractor) to every local header
// offset in the central directory and to the end record's central directory
// offset. The archive must be one that ReadZipDirectory accepts.
ZipFacts RelocateZip(Bytes& zip, uint32_t base);
