// Multi-level lookup tables for the canonical prefix codes of Deflate.
#pragma once
#include <stdint.h>

struct HuffmanEntry {
  // 16: literal or simple symbol; 15: end of block; 0 to 13: extra bits of a length
  // or distance whose base is Value; 99: invalid code; 17 to 32: a link to a
  // sub-table indexed by the next Operation - 16 bits.
  uint8_t Operation;
  uint8_t DropBits;  // input bits this entry uses up at its level
  union {
    uint16_t Value;
    HuffmanEntry* Next;  // a link's sub-table, or a block header's next block
  };
};

// The first table entry of a root block, or null for a code with no lengths at all.
// Each block is 2^j + 1 entries: a header whose Next chains the blocks (root first)
// for freeing, then the 2^j entries.
typedef HuffmanEntry* HuffmanTable;

constexpr uint8_t kLiteralOperation = 16;
constexpr uint8_t kEndOfBlockOperation = 15;
constexpr uint8_t kInvalidOperation = 99;

// Builds the table for n code lengths (1 to 288, each 0 to 16). Symbols below s
// decode to themselves; the others take bases[symbol - s] as Value and the low 8 bits
// of extra[symbol - s] as Operation. *lookupBits: the root width proposed in, the
// width used out. 0: complete code, all lengths zero (*table null) or a single 1-bit
// code; 1: incomplete (built all the same; free it); 2: over-subscribed (nothing
// built, *table untouched). Out of memory frees this table's blocks and is fatal.
int BuildHuffmanTable(const uint16_t* lengths, uint32_t n, uint32_t s, const uint16_t* bases,
                      const uint16_t* extra, HuffmanTable* table, uint32_t* lookupBits);

// Frees every block of the chain; nothing for null.
void FreeHuffmanTable(HuffmanTable table);
