// Decoding of the literal/length and distance codes of one fixed or dynamic block.
#pragma once
#include <stdint.h>

#include "decoder/huffman_table.h"

// Bases and extra-bit counts, indexed by symbol - 257 for lengths (symbols 286 and 287
// are invalid: extra-bit count 99) and by symbol for distances.
extern const uint16_t LengthBases[31];
extern const uint16_t LengthExtraBits[31];
extern const uint16_t DistanceBases[30];
extern const uint16_t DistanceExtraBits[30];

// Decodes codes into the window until the end-of-block code. Either table may be
// null (absent). 0: end of block reached; 1: an invalid code, a distance reaching
// before the stream's first byte, data exhausted, or memory-mode output overflow.
int InflateCodes(HuffmanTable literalTable, HuffmanTable distanceTable, uint32_t literalBits,
                 uint32_t distanceBits);
