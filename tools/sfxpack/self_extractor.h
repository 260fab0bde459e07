// Putting a self-extractor together: stub + configuration block + ZIP archive,
// with the stub's parameter block filled in.
#pragma once
#include <optional>

#include "tools/sfxpack/bytes.h"

struct BuildSettings {
  Bytes configuration;                    // the stored configuration block
  bool withConfiguration = true;          // false: configuration offset 0, no block
  uint32_t optionFlags = 0;
  bool complete = true;                   // false: completeness word 0
  bool withHeaderCrc = true;              // false: header CRC-32 0 (no check)
  std::optional<uint32_t> headerLength;   // stored instead of the real one (corrupt-file tests)
  std::optional<uint32_t> endRecordOffset;
  std::optional<uint32_t> cutArchive;     // keep only this many bytes of the archive (damaged-file tests)
};

// Offsets of the parts in the finished file.
struct Layout {
  uint32_t parameterBlock;
  uint32_t configurationOffset;  // also the payload section's start
  uint32_t headerLength;         // the real one: where the ZIP archive begins
  uint32_t endRecordOffset;
  uint32_t totalUncompressedSize;
};

// Finds the parameter block in the stub (its marker must occur exactly once),
// appends the payload section and fills the block. Throws std::runtime_error.
Bytes BuildSelfExtractor(Bytes stub, Bytes zip, const BuildSettings& settings, Layout* layout = nullptr);

// The program file on disk 1 of a spanned set: the stub, its configuration block and
// disk 1's part of the archive (empty in a set of .ZIP volumes), which begins at the
// header length. The section's alignment padding stands in front of the configuration
// block, so the file ends with the archive part's last byte and the archive runs on
// at the start of disk 2's volume. The end-record offset is 0; the option bits are
// the settings' own. Throws std::runtime_error.
Bytes BuildFirstDisk(Bytes stub, const Bytes& archivePart, uint32_t totalUncompressedSize,
                     const BuildSettings& settings, Layout* layout = nullptr);

// The header CRC-32 as the stub's header check computes it: over the first
// headerLength bytes (from offset 0, or from the section table with option
// 0x800), the 4 bytes at crcField counted as zero.
uint32_t HeaderCrc(const Bytes& file, uint32_t headerLength, uint32_t crcField, uint32_t optionFlags);
