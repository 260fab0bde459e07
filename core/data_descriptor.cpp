#include "core/data_descriptor.h"

#include "core/little_endian.h"
#include "core/record_signatures.h"

namespace {

constexpr uint32_t kSignedDescriptorSize = 16;

// The three words begin after the signature, when there is one.
const uint8_t* DescriptorWords(const uint8_t* first, uint32_t length) {
  return first + (length - kDescriptorJudgedSize);
}

}  // namespace

uint32_t DescriptorLength(const uint8_t* first, uint32_t storedCompressedSize, uint32_t storedCrc32) {
  if (!IsSignature(first, DataDescriptorSignature)) return kDescriptorJudgedSize;
  const bool sizeWhereUnsigned = Read32(first + 4) == storedCompressedSize;
  const bool sizeWhereSigned = Read32(first + 8) == storedCompressedSize;
  if (sizeWhereUnsigned && (!sizeWhereSigned || storedCrc32 == Read32(first))) return kDescriptorJudgedSize;
  return kSignedDescriptorSize;
}

uint32_t DescriptorCrc32(const uint8_t* first, uint32_t length) { return Read32(DescriptorWords(first, length)); }

uint32_t DescriptorCompressedSize(const uint8_t* first, uint32_t length) {
  return Read32(DescriptorWords(first, length) + 4);
}
