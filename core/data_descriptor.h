// The data descriptor that follows a member's data when its flags' bit 3 is set.
// The first writers made it 12 bytes: CRC-32, compressed size, uncompressed size.
// Later ones put the signature PK\7\8 in front of these, 16 bytes in all. Both forms
// are in use, so the form is judged from the bytes themselves.
#pragma once
#include <stdint.h>

// Both forms are at least this long; the length is judged from these first bytes.
constexpr uint32_t kDescriptorJudgedSize = 12;
// The two forms: without the signature, and with it in front.
constexpr uint32_t kUnsignedDescriptorSize = 12;
constexpr uint32_t kSignedDescriptorSize = 16;
// DescriptorLength's answer when the first 12 bytes read as either form and the local
// header cannot tell them apart: what follows those 12 bytes decides (see there).
constexpr uint32_t kDescriptorLengthOpen = 0;

// The descriptor's length from its first 12 bytes and the local header's compressed
// size (an encryption header counted) and CRC-32.
//  - Without the signature in front it is 12 bytes.
//  - With it, it is 16, unless the bytes read as a 12-byte descriptor whose CRC-32
//    happens to be the signature: the compressed size then stands at +4, not at +8.
//  - When both places hold it (a stored member, whose two sizes are one), the local
//    header's CRC-32 decides: being the signature, it makes the descriptor 12 bytes;
//    another one, 16. A local CRC-32 of 0, left for the descriptor by a streaming
//    writer, decides nothing: the answer is kDescriptorLengthOpen, and the 4 bytes after
//    the first 12 decide. A record's signature there ends a 12-byte descriptor; a
//    16-byte one holds its uncompressed size there, which reads as a signature only
//    when its CRC-32 is also its compressed size (one case in 2^64).
uint32_t DescriptorLength(const uint8_t* first, uint32_t storedCompressedSize, uint32_t storedCrc32);

// The descriptor's three words, from its bytes (16 of them for the signed form) and its
// length.
uint32_t DescriptorCrc32(const uint8_t* bytes, uint32_t length);
uint32_t DescriptorCompressedSize(const uint8_t* bytes, uint32_t length);
uint32_t DescriptorUncompressedSize(const uint8_t* bytes, uint32_t length);
