#include "core/descriptor_reading.h"

#include "core/archive_input.h"
#include "core/data_descriptor.h"

void ReadDataDescriptor(uint32_t storedCompressedSize, uint32_t storedCrc32, int readErrorCode,
                        DataDescriptorRecord* out) {
  uint8_t bytes[kSignedDescriptorSize];
  ReadAcrossDisks(bytes, kDescriptorJudgedSize, readErrorCode);
  uint32_t length = DescriptorLength(bytes, storedCompressedSize, storedCrc32);
  uint32_t have = kDescriptorJudgedSize;
  if (length == kDescriptorLengthOpen) {
    // What the walk reads next decides. When it had to go to the next disk for that,
    // the bytes left on the old one are the start of a 16-byte descriptor's last word.
    uint32_t dropped = 0;
    length = NextRecordFollows(bytes + have, &dropped, readErrorCode) ? kUnsignedDescriptorSize
                                                                       : kSignedDescriptorSize;
    if (length == kSignedDescriptorSize) have += dropped;
  }
  if (length > have) ReadAcrossDisks(bytes + have, length - have, readErrorCode);
  out->Crc32 = DescriptorCrc32(bytes, length);
  out->CompressedSize = DescriptorCompressedSize(bytes, length);
  out->UncompressedSize = DescriptorUncompressedSize(bytes, length);
}
