// Making a ZIP archive's stored offsets count from the start of the file it is
// appended to.
#pragma once
#include "tools/sfxpack/bytes.h"

struct ZipFacts {
  uint32_t endRecordOffset;        // in the self-extractor file
  uint32_t totalUncompressedSize;  // sum over the central directory
};

// Adds base (the archive's offset in the self-extractor) to every local header
// offset in the central directory and to the end record's central directory
// offset. The archive must begin at its own offset 0: no prefix, no Zip64, not
// spanned.
ZipFacts RelocateZip(Bytes& zip, uint32_t base);
