#include "decoder/huffman_table.h"

#include "core/memory_helpers.h"
#include "core/platform.h"

namespace {

constexpr int kMaxCodeLength = 16;

// Allocates a block of 2^width entries plus its header and appends it to the chain
// whose last header is *lastHeader. Out of memory frees the chain and does not return.
HuffmanEntry* OpenBlock(uint32_t width, HuffmanTable root, HuffmanEntry** lastHeader) {
  HuffmanEntry* block =
      static_cast<HuffmanEntry*>(AllocateZeroed(((1u << width) + 1) * sizeof(HuffmanEntry)));
  if (block == nullptr) {
    FreeHuffmanTable(root);
    FatalOutOfMemory();
  }
  block->Next = nullptr;
  if (*lastHeader != nullptr) (*lastHeader)->Next = block + 1;
  *lastHeader = block;
  return block + 1;
}

}  // namespace

int BuildHuffmanTable(const uint16_t* lengths, uint32_t n, uint32_t s, const uint16_t* bases,
                      const uint16_t* extra, HuffmanTable* table, uint32_t* lookupBits) {
  uint16_t counts[kMaxCodeLength + 1];
  FillBytes(counts, 0, sizeof counts);
  for (uint32_t i = 0; i < n; ++i) ++counts[lengths[i]];
  if (counts[0] == n) {
    *table = nullptr;
    *lookupBits = 0;
    return 0;
  }

  int shortest = 1;
  while (counts[shortest] == 0) ++shortest;
  int longest = kMaxCodeLength;
  while (counts[longest] == 0) --longest;
  int l = static_cast<int>(*lookupBits);
  if (l < shortest) l = shortest;
  if (l > longest) l = longest;
  *lookupBits = static_cast<uint32_t>(l);

  // Over-subscription; the code space left free becomes filler codes of the longest length.
  int32_t unused = 1 << shortest;
  for (int len = shortest; len < longest; ++len) {
    unused -= counts[len];
    if (unused < 0) return 2;
    unused *= 2;
  }
  unused -= counts[longest];
  if (unused < 0) return 2;
  counts[longest] = static_cast<uint16_t>(counts[longest] + unused);

  // Symbols with codes, ordered by length and then by symbol.
  uint16_t offsets[kMaxCodeLength + 2];
  offsets[1] = 0;
  for (int len = 1; len < longest; ++len)
    offsets[len + 1] = static_cast<uint16_t>(offsets[len] + counts[len]);
  uint16_t values[288];
  uint32_t valueCount = 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (lengths[i] != 0) {
      values[offsets[lengths[i]]++] = static_cast<uint16_t>(i);
      ++valueCount;
    }
  }

  HuffmanTable root = nullptr;
  HuffmanEntry* lastHeader = nullptr;
  HuffmanEntry* blocks[kMaxCodeLength];
  int widths[kMaxCodeLength];
  uint32_t prefixes[kMaxCodeLength];
  uint32_t code = 0;  // the current code, first bit least significant
  int level = -1;
  int above = -l;     // bits used by the levels above the current one
  uint32_t next = 0;  // next place in values
  prefixes[0] = 0;

  for (int len = shortest; len <= longest; ++len) {
    for (int remaining = counts[len]; remaining > 0; --remaining) {
      while (len > above + l) {
        ++level;
        above += l;
        int cap = longest - above < l ? longest - above : l;
        int width = len - above < cap ? len - above : cap;
        if ((1 << width) > remaining) {
          // Too few codes of this length to fill the block: widen it while the longer
          // codes would fill the extra space.
          int spare = (1 << width) - remaining;
          while (width < cap) {
            ++width;
            if (width == cap) break;
            spare *= 2;
            if (counts[above + width] >= spare) break;
            spare -= counts[above + width];
          }
        }
        HuffmanEntry* block = OpenBlock(static_cast<uint32_t>(width), root, &lastHeader);
        if (root == nullptr) root = block;
        blocks[level] = block;
        widths[level] = width;
        if (level > 0) {
          prefixes[level] = code;
          HuffmanEntry& link = blocks[level - 1][code >> (above - l)];
          link.Operation = static_cast<uint8_t>(16 + width);
          link.DropBits = static_cast<uint8_t>(l);
          link.Next = block;
        }
      }

      HuffmanEntry entry;
      entry.DropBits = static_cast<uint8_t>(len - above);
      entry.Value = 0;
      if (next >= valueCount) {
        entry.Operation = kInvalidOperation;  // filler code
      } else {
        uint32_t symbol = values[next++];
        if (symbol < s) {
          entry.Operation = symbol < 256 ? kLiteralOperation : kEndOfBlockOperation;
          entry.Value = static_cast<uint16_t>(symbol);
        } else {
          entry.Operation = static_cast<uint8_t>(extra[symbol - s]);
          entry.Value = bases[symbol - s];
        }
      }
      uint32_t size = 1u << widths[level];
      for (uint32_t index = code >> above; index < size; index += 1u << (len - above))
        blocks[level][index] = entry;

      uint32_t bit = 1u << (len - 1);
      while (code & bit) {
        code ^= bit;
        bit >>= 1;
      }
      code |= bit;

      while ((code & ((1u << above) - 1)) != prefixes[level]) {
        --level;
        above -= l;
      }
    }
  }

  *table = root;
  return unused != 0 && longest != 1 ? 1 : 0;
}

void FreeHuffmanTable(HuffmanTable table) {
  while (table != nullptr) {
    HuffmanEntry* header = table - 1;
    table = header->Next;
    FreeAllocated(header);
  }
}
