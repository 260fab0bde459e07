// BuildHuffmanTable's results, table layout and memory handling.
#include <gtest/gtest.h>

#include <functional>

#include "decoder/huffman_table.h"
#include "tests/host/decoder_streams.h"

namespace {

using namespace decoder_test;

struct Built {
  int result;
  HuffmanTable table;
  uint32_t bits;
};

Built Build(const std::vector<uint16_t>& lengths, uint32_t s, uint32_t proposed,
            const uint16_t* bases = nullptr, const uint16_t* extra = nullptr) {
  // The table field starts as the address of b itself, a value no real table has, so a test can
  // see whether BuildHuffmanTable wrote it. The bits field starts at the proposed lookup width and
  // comes back as the width actually used.
  Built b{-1, reinterpret_cast<HuffmanTable>(&b), proposed};
  b.result = BuildHuffmanTable(lengths.data(), static_cast<uint32_t>(lengths.size()), s, bases,
                               extra, &b.table, &b.bits);
  return b;
}

int ChainLength(HuffmanTable table) {
  int blocks = 0;
  // The link to the next block is read from the entry one before each block's first entry. A null
  // link ends the chain, and a null table counts as 0 blocks.
  for (HuffmanTable t = table; t != nullptr; t = (t - 1)->Next) ++blocks;
  return blocks;
}

// Decodes the first code of `bits` (first bit least significant) by following links.
const HuffmanEntry& Lookup(HuffmanTable table, uint32_t lookupBits, uint32_t bits, int* used) {
  // Tables are indexed by codes stored first bit least significant, so the root takes the low
  // lookupBits bits.
  const HuffmanEntry* e = &table[bits & BitMask[lookupBits]];
  *used = 0;
  // An Operation above 16 is a link whose sub-block is indexed by Operation - 16 bits. The loop
  // stops at a leaf or at kInvalidOperation.
  while (e->Operation > 16 && e->Operation != kInvalidOperation) {
    *used += e->DropBits;
    // A link's DropBits are the bits its own level consumed, so they are shifted off before
    // indexing the sub-block and added to used.
    bits >>= e->DropBits;
    e = &e->Next[bits & BitMask[e->Operation - 16]];
  }
  *used += e->DropBits;
  return *e;
}

uint32_t Reversed(uint32_t code, int length) {
  uint32_t r = 0;
  // This turns a canonical code, first bit most significant, into table index order; for example
  // code 110 of length 3 gives 011 = 3.
  for (int i = 0; i < length; ++i) r |= ((code >> i) & 1) << (length - 1 - i);
  return r;
}

TEST(HuffmanTable, AllLengthsZero) {
  Built b = Build(std::vector<uint16_t>(19, 0), 19, 7);
  EXPECT_EQ(b.result, 0);
  EXPECT_EQ(b.table, nullptr);
  EXPECT_EQ(b.bits, 0u);
  FreeHuffmanTable(b.table);
}

TEST(HuffmanTable, SingleOneBitCode) {
  std::vector<uint16_t> lengths(30, 0);
  lengths[4] = 1;
  // A single one-bit code takes slot 0 with symbol 4's extra-bit count and base, and bits shrinks
  // from 6 to 1. Slot 1, the unused code, is left invalid.
  Built b = Build(lengths, 0, 6, DistanceBases, DistanceExtraBits);
  EXPECT_EQ(b.result, 0);
  EXPECT_EQ(b.bits, 1u);
  EXPECT_EQ(ChainLength(b.table), 1);
  EXPECT_EQ(b.table[0].Operation, DistanceExtraBits[4]);
  EXPECT_EQ(b.table[0].Value, DistanceBases[4]);
  EXPECT_EQ(b.table[0].DropBits, 1);
  EXPECT_EQ(b.table[1].Operation, kInvalidOperation);
  FreeHuffmanTable(b.table);
}

TEST(HuffmanTable, OverSubscribedBuildsNothing) {
  const size_t before = host_io::live_blocks.size();
  // Three 1-bit codes need 3/2 of the code space, giving result 2. The table stays the sentinel
  // and nothing is allocated, although bits already reads 1.
  Built b = Build({1, 1, 1}, 3, 7);
  EXPECT_EQ(b.result, 2);
  EXPECT_EQ(b.table, reinterpret_cast<HuffmanTable>(&b));  // untouched
  EXPECT_EQ(b.bits, 1u);
  EXPECT_EQ(host_io::live_blocks.size(), before);
}

TEST(HuffmanTable, IncompleteCodesAreBuiltWithInvalidFillers) {
  // 30 five-bit codes fill 30 of 32 slots, giving result 1, yet the table is still built. Codes 30
  // and 31 map to invalid entries.
  Built b = Build(std::vector<uint16_t>(30, 5), 0, 5, DistanceBases, DistanceExtraBits);
  EXPECT_EQ(b.result, 1);
  EXPECT_EQ(b.bits, 5u);
  EXPECT_EQ(ChainLength(b.table), 1);
  for (uint32_t symbol = 0; symbol < 32; ++symbol) {
    const HuffmanEntry& e = b.table[Reversed(symbol, 5)];
    if (symbol < 30) {
      EXPECT_EQ(e.Value, DistanceBases[symbol]);
      EXPECT_EQ(e.Operation, DistanceExtraBits[symbol]);
    } else {
      EXPECT_EQ(e.Operation, kInvalidOperation);
    }
  }
  FreeHuffmanTable(b.table);

  // 1/2 + 1/4 leaves a quarter of the code space unused, so this is also reported as incomplete.
  Built two = Build({1, 2, 0, 0}, 4, 7);  // half and a quarter of the code space
  EXPECT_EQ(two.result, 1);
  FreeHuffmanTable(two.table);
}

TEST(HuffmanTable, LookupBitsFollowTheCode) {
  Built small = Build({1, 2, 3, 3}, 4, 9);
  EXPECT_EQ(small.result, 0);
  // The proposed 9 bits shrink to 3, the longest code.
  EXPECT_EQ(small.bits, 3u);
  EXPECT_EQ(ChainLength(small.table), 1);
  // Codes 0, 10, 110, 111 (first bit first).
  const uint32_t codes[4] = {0, 2, 6, 7};
  const int lengths[4] = {1, 2, 3, 3};
  for (uint32_t symbol = 0; symbol < 4; ++symbol) {
    uint32_t index = Reversed(codes[symbol], lengths[symbol]);
    // A code of length L repeats every 2^L entries. For example, symbol 1 (code 10, reversed 01)
    // sits at indexes 1 and 5.
    for (uint32_t high = 0; high < 8; high += 1u << lengths[symbol]) {
      EXPECT_EQ(small.table[index | high].Value, symbol);
      EXPECT_EQ(small.table[index | high].DropBits, lengths[symbol]);
    }
  }
  FreeHuffmanTable(small.table);

  // 256 codes of 8 bits, each symbol with a base and an extra-bit count of its own.
  std::vector<uint16_t> wideBases(256), wideExtra(256);
  for (uint16_t symbol = 0; symbol < 256; ++symbol) {
    wideBases[symbol] = static_cast<uint16_t>(1000 + symbol);
    wideExtra[symbol] = symbol % 14;
  }
  // All codes are 8 bits while 6 are proposed; the root widens to 8 rather than splitting into
  // sub-blocks.
  Built wide = Build(std::vector<uint16_t>(256, 8), 0, 6, wideBases.data(), wideExtra.data());
  ASSERT_EQ(wide.result, 0);
  EXPECT_EQ(wide.bits, 8u);
  EXPECT_EQ(ChainLength(wide.table), 1);
  EXPECT_EQ(wide.table[255].DropBits, 8);
  // Code 11111111 is its own reversal, so index 255 is symbol 255, whose value is 1000 + 255.
  EXPECT_EQ(wide.table[255].Value, 1255);  // symbol 255: all eight code bits set
  EXPECT_EQ(wide.table[255].Operation, 255 % 14);
  FreeHuffmanTable(wide.table);
}

std::vector<uint16_t> FixedLiteralLengths() {
  std::vector<uint16_t> lengths(288);
  for (int i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
  return lengths;
}

TEST(HuffmanTable, FixedLiteralLayout) {
  // With s = 257, symbols 0 to 256 are literals and end of block, and later symbols take
  // LengthBases[symbol - 257].
  Built b = Build(FixedLiteralLengths(), 257, 7, LengthBases, LengthExtraBits);
  EXPECT_EQ(b.result, 0);
  EXPECT_EQ(b.bits, 7u);
  int codes = 0, links_of_two = 0, links_of_four = 0;
  for (int i = 0; i < 128; ++i) {
    const HuffmanEntry& e = b.table[i];
    if (e.Operation == 17) {
      ++links_of_two;
    } else if (e.Operation == 18) {
      ++links_of_four;
    } else {
      ++codes;
    }
    if (e.Operation > 16) {
      EXPECT_EQ(e.DropBits, 7);
    }
  }
  // In the 7-bit root, the 24 direct entries are the 7-bit codes. The 152 eight-bit codes pair up
  // under 76 links of 1 bit, and the 112 nine-bit codes group by four under 28 links of 2 bits,
  // for 24 + 76 + 28 = 128 entries.
  EXPECT_EQ(codes, 24);
  EXPECT_EQ(links_of_two, 76);
  EXPECT_EQ(links_of_four, 28);
  // 105 blocks are the root plus 76 plus 28.
  EXPECT_EQ(ChainLength(b.table), 105);
  // Every symbol decodes from its code; 286 and 287 are invalid.
  const std::vector<uint16_t> fixed = FixedLiteralLengths();
  auto canonical = CanonicalCodes(std::vector<int>(fixed.begin(), fixed.end()));
  for (int symbol = 0; symbol < 288; ++symbol) {
    int length = fixed[symbol], used;
    const HuffmanEntry& e = Lookup(b.table, b.bits, Reversed(canonical[symbol], length), &used);
    EXPECT_EQ(used, length);
    if (symbol < 256) {
      EXPECT_EQ(e.Operation, kLiteralOperation);
      EXPECT_EQ(e.Value, symbol);
    } else if (symbol == 256) {
      EXPECT_EQ(e.Operation, kEndOfBlockOperation);
    } else if (symbol < 286) {
      EXPECT_EQ(e.Operation, LengthExtraBits[symbol - 257]);
      EXPECT_EQ(e.Value, LengthBases[symbol - 257]);
    } else {
      EXPECT_EQ(e.Operation, kInvalidOperation);
    }
  }
  FreeHuffmanTable(b.table);
}

TEST(HuffmanTable, LongCodesUnderANineBitRoot) {
  // Lengths 1 to 15 once each and a second 15: a complete code that needs sub-blocks.
  std::vector<uint16_t> lengths(257, 0);
  for (int i = 0; i < 15; ++i) lengths[i] = static_cast<uint16_t>(i + 1);
  lengths[15] = 15;
  // The lengths give 1 - 2^-15 + 2^-15 = 1, a complete code. With a 9-bit root, codes of 10 to 15
  // bits reach their entries through links.
  Built b = Build(lengths, 257, 9);
  ASSERT_EQ(b.result, 0);
  EXPECT_EQ(b.bits, 9u);
  auto canonical = CanonicalCodes(std::vector<int>(lengths.begin(), lengths.end()));
  for (int symbol = 0; symbol < 16; ++symbol) {
    int used;
    const HuffmanEntry& e = Lookup(b.table, b.bits, Reversed(canonical[symbol], lengths[symbol]), &used);
    EXPECT_EQ(e.Value, symbol);
    EXPECT_EQ(used, lengths[symbol]);
  }
  // Sub-blocks are at most 6 bits wide.
  std::function<void(HuffmanTable, uint32_t)> walk = [&](HuffmanTable t, uint32_t width) {
    // Each link found is followed recursively, so nested sub-blocks are also checked against the
    // 6-bit limit.
    for (uint32_t i = 0; i < (1u << width); ++i) {
      if (t[i].Operation > 16 && t[i].Operation != kInvalidOperation) {
        EXPECT_LE(t[i].Operation - 16, 6);
        walk(t[i].Next, t[i].Operation - 16u);
      }
    }
  };
  walk(b.table, b.bits);
  FreeHuffmanTable(b.table);
}

TEST(HuffmanTable, OutOfMemoryFreesThePartBuiltTable) {
  const size_t before = host_io::live_blocks.size();
  // Each pass lets succeed allocations through before one throws; 0 to 104 covers a failure at
  // each of the fixed table's 105 blocks. Live blocks return to the starting count each time, so
  // the part-built chain is released.
  for (int succeed = 0; succeed < 105; ++succeed) {
    SCOPED_TRACE(succeed);
    host_io::fail_allocation_after = succeed;
    HuffmanTable table = nullptr;
    uint32_t bits = 7;
    std::vector<uint16_t> lengths = FixedLiteralLengths();
    EXPECT_THROW(BuildHuffmanTable(lengths.data(), 288, 257, LengthBases, LengthExtraBits, &table, &bits),
                 host_io::OutOfMemory);
    EXPECT_EQ(host_io::live_blocks.size(), before);
  }
  // -1 stops allocation failures for later tests.
  host_io::fail_allocation_after = -1;
}

TEST(HuffmanTable, OutOfMemoryInADynamicBlockIsFatal) {
  Bytes stream = RawDeflate(TextLike(5000), 9);
  // A full decode first, so anything kept between calls is already allocated before blocks are
  // counted.
  InflateFile(stream);
  host_io::Reset(stream);
  const size_t before = host_io::live_blocks.size();
  host_io::fail_allocation_after = 0;  // the code-length table
  // Running out of memory is thrown out of Inflate rather than returned as a result code, and no
  // blocks are left allocated.
  EXPECT_THROW(Inflate(), host_io::OutOfMemory);
  EXPECT_EQ(host_io::live_blocks.size(), before);
  host_io::fail_allocation_after = -1;
}

}  // namespace
