#include "core/walk_end.h"

#include "core/little_endian.h"

uint32_t CarriedEndRecordOffset;

namespace {

constexpr uint32_t kSignatureSize = 4;
constexpr uint32_t kDigitalSignatureSizeField = 2;

}  // namespace

bool WalkEndsAtCarriedEnd(uint32_t at, bool digitalSignature, const uint8_t* record, uint32_t carried) {
  if (at == carried) return true;
  // Offsets below 2 GiB and lengths below 64 KiB: the sums stay within 32 bits.
  if (digitalSignature) return at + kSignatureSize + kDigitalSignatureSizeField + Read16(record) == carried;
  const uint32_t commentStart = at + kSignatureSize + kEndRecordSize;
  return carried >= commentStart && carried + kSignatureSize <= commentStart + Read16(record + 16);
}
