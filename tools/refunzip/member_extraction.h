// Extracting one member: its local header, then its data stored or inflated into the
// output file, with the CRC-32 check and the member's DOS date and time as file times.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/refunzip/archive_file.h"
#include "tools/refunzip/central_directory.h"
#include "tools/refunzip/target_path.h"

class MemberExtractor {
 public:
  MemberExtractor(ArchiveFile& archive, TargetFolders& folders, size_t outputBufferSize);
  // Extracts one member; on failure returns false and sets `error`.
  bool Extract(const MemberRecord& member, std::string& error);

 private:
  bool SeekToData(const MemberRecord& member, std::string& error);
  bool CopyStored(const MemberRecord& member, void* file, uint32_t& crc, std::string& error);
  bool Inflate(const MemberRecord& member, void* file, uint32_t& crc, std::string& error);

  ArchiveFile& archive_;
  TargetFolders& folders_;
  std::vector<uint8_t> output_;
};
