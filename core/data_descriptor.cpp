/*
 * Judges a data descriptor's length from its first 12 bytes and the local header's compressed size
 * and CRC-32, then reads the three words from the end of whichever form it is.
 */
#include "core/data_descriptor.h"

#include "core/little_endian.h"
#include "core/record_signatures.h"

namespace {

// The three words begin after the signature, when there is one.
const uint8_t* DescriptorWords(const uint8_t* bytes, uint32_t length) {
  // The words are always the last 12 bytes: offset 0 for a 12-byte descriptor, offset 4 for a
  // 16-byte one.
  return bytes + (length - kUnsignedDescriptorSize);
}

}  // namespace

uint32_t DescriptorLength(const uint8_t* first, uint32_t storedCompressedSize, uint32_t storedCrc32) {
  if (!IsSignature(first, DataDescriptorSignature)) return kUnsignedDescriptorSize;
  const bool sizeWhereUnsigned = Read32(first + 4) == storedCompressedSize;
  const bool sizeWhereSigned = Read32(first + 8) == storedCompressedSize;
  // A compressed size that is not at +4 rules out the 12-byte form; one that is not at +8 rules
  // out the 16-byte form.
  if (!sizeWhereUnsigned) return kSignedDescriptorSize;
  if (!sizeWhereSigned) return kUnsignedDescriptorSize;
  if (storedCrc32 == 0) return kDescriptorLengthOpen;
  const uint32_t signatureWord = Read32(reinterpret_cast<const uint8_t*>(DataDescriptorSignature));
  return storedCrc32 == signatureWord ? kUnsignedDescriptorSize : kSignedDescriptorSize;
}

uint32_t DescriptorCrc32(const uint8_t* bytes, uint32_t length) { return Read32(DescriptorWords(bytes, length)); }

uint32_t DescriptorCompressedSize(const uint8_t* bytes, uint32_t length) {
  return Read32(DescriptorWords(bytes, length) + 4);
}

uint32_t DescriptorUncompressedSize(const uint8_t* bytes, uint32_t length) {
  return Read32(DescriptorWords(bytes, length) + 8);
}
