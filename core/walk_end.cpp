#include "core/walk_end.h"

#include "core/little_endian.h"
#include "core/record_signatures.h"

uint32_t CarriedEndRecordOffset;

namespace {

constexpr uint32_t kDigitalSignatureSizeField = 2;

}  // namespace

bool WalkEndsAtCarriedEnd(uint32_t at, bool digitalSignature, const uint8_t* record, uint32_t carried) {
  if (carried < at) return false;
  // Offsets below 2 GiB and lengths below 64 KiB: the sums stay within 32 bits.
  if (digitalSignature) return carried <= at + kSignatureSize + kDigitalSignatureSizeField + Read16(record);
  return carried + kSignatureSize <= at + kSignatureSize + kEndRecordSize + Read16(record + 16);
}
