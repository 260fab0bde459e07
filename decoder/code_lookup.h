// Looking a symbol up in a HuffmanTable by the next input bits.
#pragma once
#include "decoder/bit_input.h"
#include "decoder/huffman_table.h"

// Needs the root's lookup bits, follows links into sub-tables, and drops the code's
// bits. Returns the symbol's entry (Operation 16 or below), or null for an invalid code
// or bits beyond the end of the data. The table is present; lookupMask is
// BitMask[lookupBits].
template <bool kAhead = false>
DECODER_INLINE const HuffmanEntry* LookUpCode(BitInput& bits, HuffmanTable table,
                                              uint32_t lookupBits, uint32_t lookupMask) {
  if (!bits.Need<kAhead>(lookupBits)) return nullptr;
  const HuffmanEntry* entry = table + (bits.buffer & lookupMask);
  uint32_t operation = entry->Operation;
  while (__builtin_expect(operation > kLiteralOperation, 0)) {
    if (operation == kInvalidOperation) return nullptr;
    bits.Drop(entry->DropBits);
    const uint32_t width = operation - 16;
    if (!bits.Need<kAhead>(width)) return nullptr;
    entry = entry->Next + (bits.buffer & BitMask[width]);
    operation = entry->Operation;
  }
  bits.Drop(entry->DropBits);
  return entry;
}
