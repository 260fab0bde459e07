// The fixed record that the builder fills in the stub's data: offsets, sizes,
// checksum and option bits of this self-extractor. 58 bytes, packed, little-endian.
#pragma once
#include <stdint.h>

#pragma pack(push, 1)
struct ParameterBlockRecord {
  uint8_t Marker[8];              // "HVQ" 0x01 "sfx" 0x02
  uint32_t HeaderCrc32;           // 0: the file carries no header check
  uint32_t HeaderLength;          // where the ZIP archive begins
  uint32_t ConfigurationOffset;   // 0: no configuration block
  uint32_t EndRecordOffset;       // 0: the end record is not looked at
  uint32_t TotalUncompressedSize;
  uint32_t OptionFlags;
  uint32_t Reserved32[2];
  uint16_t Reserved40;
  uint16_t CompletenessWord;      // 0: the builder did not finish the file
  uint16_t Reserved44;
  uint8_t Reserved46[8];
  uint32_t IntegrityWord;
};
#pragma pack(pop)
static_assert(sizeof(ParameterBlockRecord) == 58, "the parameter block is 58 bytes");

constexpr uint32_t kParameterBlockSize = 58;
constexpr uint32_t kMarkerSize = 8;
constexpr uint32_t kHeaderCrcFieldOffset = 8;

// OptionFlags bits.
constexpr uint32_t kOptionOverwrite = 0x2;
constexpr uint32_t kOptionUseCaption = 0x10;
constexpr uint32_t kOptionPassword = 0x100;
constexpr uint32_t kOptionUnattended = 0x200;
constexpr uint32_t kOptionCrcFromSectionTable = 0x800;
constexpr uint32_t kOptionSpanned = 0x1000;
constexpr uint32_t kOptionExeVolumes = 0x8000;
constexpr uint32_t kOptionInstallVerb = 0x20000;
constexpr uint32_t kOptionCaptionTitle = 0x40000;
constexpr uint32_t kOptionPrePromptChoice = 0x80000;
constexpr uint32_t kOptionPrePromptOkCancel = 0x100000;

// The stub's own block (in the stub's data; the host tests define one of their own).
extern const volatile ParameterBlockRecord ParameterBlock;
