#include "core/header_check.h"

#include "core/crc32.h"
#include "core/extraction_state.h"
#include "core/little_endian.h"
#include "core/memory_helpers.h"
#include "core/parameter_block.h"

namespace {

constexpr uint32_t kPeHeaderPointerOffset = 60;
constexpr uint32_t kPeHeadersBeforeSectionTable = 248;  // signature, file and optional header

// The first position p (0 to length - 8) where the copy holds the marker, or
// length when there is none.
uint32_t FindMarker(const uint8_t* copy, uint32_t length, const uint8_t* marker) {
  if (length < kMarkerSize) return length;
  for (uint32_t p = 0; p <= length - kMarkerSize; ++p) {
    if (copy[p] == marker[0] && !BytesDiffer(copy + p, marker, kMarkerSize)) return p;
  }
  return length;
}

}  // namespace

uint32_t SectionTableOffset(const uint8_t* fileStart) {
  return Read32(fileStart + kPeHeaderPointerOffset) + kPeHeadersBeforeSectionTable;
}

int VerifyHeaderCopy(uint8_t* copy, uint32_t bytesRead, uint32_t headerLength, uint32_t expectedCrc,
                     const volatile uint8_t* marker, uint32_t optionFlags) {
  if (bytesRead != headerLength) return 1;
  // The stub's marker lives in a volatile block: take a plain copy to compare with.
  uint8_t wanted[kMarkerSize];
  for (uint32_t i = 0; i < kMarkerSize; ++i) wanted[i] = marker[i];

  uint32_t position = FindMarker(copy, headerLength, wanted);
  if (position == headerLength) return 1;
  // The whole block, CRC field included, must lie inside the copy.
  if (headerLength - position < kParameterBlockSize) return 1;
  FillBytes(copy + position + kHeaderCrcFieldOffset, 0, 4);

  uint32_t start = 0;
  if (optionFlags & kOptionCrcFromSectionTable) {
    if (headerLength < kPeHeaderPointerOffset + 4) return 1;
    start = SectionTableOffset(copy);
    // A PE header offset near 2^32 wraps the sum below 248.
    if (start < kPeHeadersBeforeSectionTable || start >= headerLength) return 1;
  }

  ExtractionState.CrcRegister = 0xFFFFFFFFu;
  UpdateCrc(copy + start, headerLength - start);
  ExtractionState.CrcRegister ^= 0xFFFFFFFFu;
  return ExtractionState.CrcRegister != expectedCrc;
}
