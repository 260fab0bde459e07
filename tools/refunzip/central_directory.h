// The archive's member list, read from its end record and central directory.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/refunzip/archive_file.h"

struct MemberRecord {
  std::string name;  // as stored, with forward slashes
  uint16_t flags = 0;
  uint16_t method = 0;
  uint16_t dosTime = 0;
  uint16_t dosDate = 0;
  uint32_t crc = 0;
  uint32_t compressedSize = 0;
  uint32_t uncompressedSize = 0;
  uint32_t localHeaderOffset = 0;
};

// Fills `members` in central-directory order. On failure returns false and sets `error`.
bool ReadCentralDirectory(ArchiveFile& archive, std::vector<MemberRecord>& members,
                          std::string& error);
