// Reading a member's data descriptor from the archive, in either form.
#pragma once
#include <stdint.h>

struct DataDescriptorRecord {
  uint32_t Crc32;
  uint32_t CompressedSize;
  uint32_t UncompressedSize;
};

// Reads the data descriptor at the position through: 12 bytes or, with its signature,
// 16 (DescriptorLength judges them by the local header's compressed size and CRC-32,
// as stored). In a spanned set a disk may end inside it or right before it (the data
// filled the disk): its rest begins the next disk, whose prompt comes first, and may go
// on over more. Left there, those bytes would be read as record signatures: a CRC-32
// that reads "PK\1\2" would end the walk and leave every later member out. A disk that
// holds none of the rest where it begins, or an archive that ends inside it, is a read
// error with the given code.
void ReadDataDescriptor(uint32_t storedCompressedSize, uint32_t storedCrc32, int readErrorCode,
                        DataDescriptorRecord* out);
