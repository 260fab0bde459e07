#include "decoder/inflate_blocks.h"

#include "decoder/bit_input.h"
#include "decoder/code_lookup.h"
#include "decoder/huffman_table.h"
#include "decoder/inflate_codes.h"

namespace {

// The order in which a dynamic header lists the code-length code's lengths.
const uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                      11, 4,  12, 3, 13, 2, 14, 1, 15};

constexpr uint32_t kMaxLiteralCodes = 286;
constexpr uint32_t kMaxDistanceCodes = 30;

// The fixed codes never change, so their tables are built on first use and kept.
HuffmanTable FixedLiteralTable;
HuffmanTable FixedDistanceTable;
uint32_t FixedLiteralBits;
uint32_t FixedDistanceBits;

void BuildFixedTables() {
  uint16_t lengths[288];
  if (FixedLiteralTable == nullptr) {
    uint32_t i = 0;
    for (; i < 144; ++i) lengths[i] = 8;
    for (; i < 256; ++i) lengths[i] = 9;
    for (; i < 280; ++i) lengths[i] = 7;
    for (; i < 288; ++i) lengths[i] = 8;
    FixedLiteralBits = 7;
    BuildHuffmanTable(lengths, 288, 257, LengthBases, LengthExtraBits, &FixedLiteralTable,
                      &FixedLiteralBits);
  }
  // Codes 30 and 31 are left free: the result is 1 (incomplete), and they decode as invalid.
  for (uint32_t i = 0; i < 30; ++i) lengths[i] = 5;
  FixedDistanceBits = 5;
  BuildHuffmanTable(lengths, 30, 0, DistanceBases, DistanceExtraBits, &FixedDistanceTable,
                    &FixedDistanceBits);
}

// Reads a dynamic header's counts and code lengths into lengths (0), or fails (1 or
// 2) with the code-length table freed.
int ReadCodeLengths(BitInput& bits, uint16_t* lengths, uint32_t* literalCount,
                    uint32_t* distanceCount) {
  uint32_t lengthCodeCount;
  if (!bits.Read(5, literalCount) || !bits.Read(5, distanceCount) ||
      !bits.Read(4, &lengthCodeCount))
    return 1;
  *literalCount += 257;
  *distanceCount += 1;
  lengthCodeCount += 4;
  if (*literalCount > kMaxLiteralCodes || *distanceCount > kMaxDistanceCodes) return 1;

  uint32_t j = 0;
  for (; j < lengthCodeCount; ++j) {
    uint32_t length;
    if (!bits.Read(3, &length)) return 1;
    lengths[kCodeLengthOrder[j]] = static_cast<uint16_t>(length);
  }
  for (; j < 19; ++j) lengths[kCodeLengthOrder[j]] = 0;
  // Lengths taken from overrun bits are data exhausted, whatever code they would make.
  if (!bits.Need(0)) return 1;
  uint32_t nonzero = 0;
  for (j = 0; j < 19; ++j) nonzero |= lengths[j];
  if (nonzero == 0) return 1;

  HuffmanTable lengthTable;
  uint32_t lengthBits = 7;
  int result = BuildHuffmanTable(lengths, 19, 19, nullptr, nullptr, &lengthTable, &lengthBits);
  if (result == 2) return 2;
  if (result == 1) {
    FreeHuffmanTable(lengthTable);
    return 1;
  }

  // The code lengths of both codes, in one list; repeats may run from one into the other.
  const uint32_t total = *literalCount + *distanceCount;
  uint32_t i = 0;
  while (i < total) {
    const HuffmanEntry* entry = LookUpCode(bits, lengthTable, lengthBits, BitMask[lengthBits]);
    if (entry == nullptr) break;
    uint32_t symbol = entry->Value;
    if (symbol < 16) {
      lengths[i++] = static_cast<uint16_t>(symbol);
      continue;
    }
    uint32_t repeat, fill = 0;
    if (symbol == 16) {
      // A repeat of the previous length needs a previous length.
      if (i == 0 || !bits.Read(2, &repeat)) break;
      repeat += 3;
      fill = lengths[i - 1];
    } else if (symbol == 17) {
      if (!bits.Read(3, &repeat)) break;
      repeat += 3;
    } else {
      if (!bits.Read(7, &repeat)) break;
      repeat += 11;
    }
    if (i + repeat > total) break;
    while (repeat-- != 0) lengths[i++] = static_cast<uint16_t>(fill);
  }
  FreeHuffmanTable(lengthTable);
  if (i < total || !bits.Need(0)) return 1;
  return 0;
}

}  // namespace

int InflateBlock(int* last) {
  BitInput bits;
  bits.Load();
  uint32_t finalBit, type;
  bool read = bits.Read(1, &finalBit);
  if (read) *last = static_cast<int>(finalBit);
  // A header made of overrun bits is data exhausted, not a reserved type.
  read = read && bits.Read(2, &type) && bits.Need(0);
  if (!read) {
    bits.HandBackInput();
    return 1;
  }
  bits.Store();
  switch (type) {
    case 0:
      return InflateStored();
    case 1:
      return InflateFixed();
    case 2:
      return InflateDynamic();
    default:
      return 2;
  }
}

int InflateFixed() {
  if (FixedDistanceTable == nullptr) BuildFixedTables();
  return InflateCodes(FixedLiteralTable, FixedDistanceTable, FixedLiteralBits, FixedDistanceBits)
             == 1
             ? 1
             : 0;
}

int InflateDynamic() {
  BitInput bits;
  bits.Load();
  uint16_t lengths[kMaxLiteralCodes + kMaxDistanceCodes];
  uint32_t literalCount, distanceCount;
  int result = ReadCodeLengths(bits, lengths, &literalCount, &distanceCount);
  if (result != 0) {
    bits.HandBackInput();
    return result;
  }
  bits.Store();

  HuffmanTable literalTable;
  uint32_t literalBits = 9;
  result = BuildHuffmanTable(lengths, literalCount, 257, LengthBases, LengthExtraBits,
                             &literalTable, &literalBits);
  if (result == 2) return 2;
  if (result == 1) {
    FreeHuffmanTable(literalTable);
    return 1;
  }
  HuffmanTable distanceTable;
  uint32_t distanceBits = 6;
  result = BuildHuffmanTable(lengths + literalCount, distanceCount, 0, DistanceBases,
                             DistanceExtraBits, &distanceTable, &distanceBits);
  if (result != 0) {
    FreeHuffmanTable(literalTable);
    if (result == 1) FreeHuffmanTable(distanceTable);
    return result;
  }
  result = InflateCodes(literalTable, distanceTable, literalBits, distanceBits);
  FreeHuffmanTable(literalTable);
  FreeHuffmanTable(distanceTable);
  return result == 1 ? 1 : 0;
}
