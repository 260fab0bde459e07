// Hand-made streams for the rules that matter: stored blocks, block types, distances,
// data that runs out, and dynamic headers that must be refused.
#include <gtest/gtest.h>

#include "tests/host/decoder_streams.h"

namespace {

using namespace decoder_test;

void ExpectDecodes(const Bytes& stream, const Bytes& expected) {
  FileResult file = InflateFile(stream);
  EXPECT_EQ(file.result, 0);
  EXPECT_EQ(file.output, expected);
  MemoryResult memory = InflateMemory(stream, static_cast<uint32_t>(expected.size()));
  EXPECT_EQ(memory.result, 0);
  EXPECT_EQ(memory.output, expected);
}

// Both modes give `result` and hand nothing on.
void ExpectRefused(const Bytes& stream, int result) {
  FileResult file = InflateFile(stream);
  EXPECT_EQ(file.result, result);
  EXPECT_TRUE(file.output.empty());
  MemoryResult memory = InflateMemory(stream, 1000);
  EXPECT_EQ(memory.result, result);
  EXPECT_TRUE(memory.output.empty());
}

TEST(DecoderStream, EmptyFixedBlock) {
  ExpectDecodes({0x03, 0x00}, {});
}

TEST(DecoderStream, StoredBlocksAfterEveryBitPosition) {
  // Fixed blocks of 8- and 9-bit literals leave the stored header at every bit offset,
  // including offsets where the look-ahead already holds bytes past the boundary.
  Bytes stored = TextLike(300, 12);
  for (int literals = 0; literals < 16; ++literals) {
    SCOPED_TRACE(literals);
    BitWriter w;
    Bytes expected;
    w.Put(0, 1).Put(1, 2);
    for (int i = 0; i < literals; ++i) {
      uint8_t byte = static_cast<uint8_t>(i % 3 == 0 ? 200 + i : 'a' + i);
      w.FixedSymbol(byte);
      expected.push_back(byte);
    }
    w.FixedSymbol(256);
    w.Stored(false, stored);
    expected.insert(expected.end(), stored.begin(), stored.end());
    w.Put(1, 1).Put(1, 2).FixedLength(10).FixedDistance(300).FixedSymbol(256);
    expected.insert(expected.end(), stored.begin(), stored.begin() + 10);
    ExpectDecodes(w.bytes, expected);
  }
}

TEST(DecoderStream, StoredLengthZeroAndLengthCheck) {
  ExpectDecodes({0x01, 0x00, 0x00, 0xFF, 0xFF}, {});
  ExpectRefused({0x01, 0x05, 0x00, 0x05, 0x00, 1, 2, 3, 4, 5}, 1);
}

TEST(DecoderStream, StoredBlockAcrossTheWindowEnd) {
  Bytes first = RandomBytes(32668, 3);
  Bytes second = RandomBytes(300, 4);
  BitWriter w;
  w.Stored(false, first).Stored(true, second);
  Bytes expected = first;
  expected.insert(expected.end(), second.begin(), second.end());
  ExpectDecodes(w.bytes, expected);
}

TEST(DecoderStream, ReservedBlockType) {
  ExpectRefused({0x07}, 2);
  // After a complete first block the stream still ends with 2 and hands nothing on.
  BitWriter w;
  w.Put(0, 1).Put(1, 2).FixedSymbol('a').FixedSymbol(256).Put(1, 1).Put(3, 2);
  ExpectRefused(w.bytes, 2);
}

TEST(DecoderStream, CopiesReachBackExactly32768) {
  Bytes block = RandomBytes(32768, 5);
  BitWriter w;
  w.Stored(false, block).Put(1, 1).Put(1, 2).FixedLength(258).FixedDistance(32768).FixedSymbol(256);
  Bytes expected = block;
  expected.insert(expected.end(), block.begin(), block.begin() + 258);
  ExpectDecodes(w.bytes, expected);
}

TEST(DecoderStream, CopiesAcrossTheWindowEnd) {
  // A copy whose destination crosses the end of the window, then one whose source does.
  Bytes block = RandomBytes(32700, 6);
  BitWriter w;
  w.Stored(false, block).Put(1, 1).Put(1, 2);
  w.FixedLength(258).FixedDistance(1000).FixedLength(200).FixedDistance(32000).FixedSymbol(256);
  Bytes expected = block;
  for (int i = 0; i < 258; ++i) expected.push_back(expected[expected.size() - 1000]);
  for (int i = 0; i < 200; ++i) expected.push_back(expected[expected.size() - 32000]);
  ExpectDecodes(w.bytes, expected);
}

TEST(DecoderStream, OverlappingCopies) {
  for (uint32_t distance : {1u, 2u, 3u, 7u, 8u, 9u, 100u}) {
    SCOPED_TRACE(distance);
    Bytes seed = TextLike(distance, distance);
    BitWriter w;
    w.Put(1, 1).Put(1, 2);
    for (uint8_t b : seed) w.FixedSymbol(b);
    w.FixedLength(258).FixedDistance(distance).FixedLength(3).FixedDistance(distance);
    w.FixedSymbol(256);
    Bytes expected = seed;
    for (int i = 0; i < 261; ++i) expected.push_back(expected[expected.size() - distance]);
    ExpectDecodes(w.bytes, expected);
  }
}

TEST(DecoderStream, DistanceBeyondTheStreamsOutputIsRefused) {
  // The window still holds an earlier stream's bytes; they must not leak into this one.
  ExpectDecodes(RawDeflate(TextLike(40000), 6), TextLike(40000));
  struct Case {
    int literals;
    uint32_t distance;
  };
  for (Case c : {Case{1, 2}, Case{0, 1}, Case{5, 6}, Case{5, 32768}}) {
    SCOPED_TRACE(c.distance);
    BitWriter w;
    w.Put(1, 1).Put(1, 2);
    for (int i = 0; i < c.literals; ++i) w.FixedSymbol('q');
    w.FixedLength(3).FixedDistance(c.distance).FixedSymbol(256);
    ExpectRefused(w.bytes, 1);
  }
  // One byte short of a full window, 32768 back is too far; a distance of the whole output is not.
  Bytes block = RandomBytes(32767, 8);
  BitWriter far, near;
  far.Stored(false, block).Put(1, 1).Put(1, 2).FixedLength(3).FixedDistance(32768).FixedSymbol(256);
  EXPECT_EQ(InflateFile(far.bytes).result, 1);
  near.Stored(false, block).Put(1, 1).Put(1, 2).FixedLength(3).FixedDistance(32767).FixedSymbol(256);
  Bytes expected = block;
  expected.insert(expected.end(), block.begin(), block.begin() + 3);
  ExpectDecodes(near.bytes, expected);
}

TEST(DecoderStream, InvalidFixedCodes) {
  BitWriter literal286, distance30;
  literal286.Put(1, 1).Put(1, 2).FixedSymbol('a').FixedSymbol(286).FixedSymbol(256);
  ExpectRefused(literal286.bytes, 1);
  distance30.Put(1, 1).Put(1, 2).FixedSymbol('a').FixedLength(3).PutCode(30, 5).FixedSymbol(256);
  ExpectRefused(distance30.bytes, 1);
}

TEST(DecoderStream, TruncationAtEveryByteEndsWithOne) {
  for (int level : {0, 1, 9}) {
    Bytes data = TextLike(3000, 13);
    Bytes stream = RawDeflate(data, level);
    for (size_t cut = 0; cut < stream.size(); ++cut) {
      SCOPED_TRACE(cut);
      Bytes part(stream.begin(), stream.begin() + cut);
      ASSERT_EQ(InflateFile(part).result, 1);
      ASSERT_EQ(InflateMemory(part, 3000).result, 1);
    }
  }
}

TEST(DecoderStream, TruncatedStoredBlockWritesAtMostOneOverrunByte) {
  BitWriter w;
  w.Stored(true, TextLike(100, 2));
  Bytes part(w.bytes.begin(), w.bytes.end() - 40);
  EXPECT_EQ(InflateFile(part).result, 1);
  EXPECT_EQ(DecoderState.WindowPosition, 0u);  // not stored back
  EXPECT_EQ(DecoderState.MissingByteCount, 1u);
}

// A dynamic block whose end-of-block code (1 bit) is shorter than the literal lookup
// (2 bits): literals 'a' and 'b' have 2-bit codes. The first four zero lengths are
// written as 0 and a repeat 16, which makes the header an odd number of bits long, so
// one of the literal counts 0 to 3 ends the final code on a byte boundary.
Bytes LookAheadStream(int literal_count) {
  DynamicHeader h;
  h.literal_lengths.assign(257, 0);
  h.literal_lengths['a'] = 2;
  h.literal_lengths['b'] = 2;
  h.literal_lengths[256] = 1;
  h.distance_lengths = {0};
  h.code_length_symbols = {{0, 0}, {16, 0}};
  for (size_t i = 4; i < 257; ++i) h.code_length_symbols.push_back({h.literal_lengths[i], 0});
  h.code_length_symbols.push_back({0, 0});
  auto codes = CanonicalCodes(h.literal_lengths);
  BitWriter w;
  PutDynamicHeader(w, true, h);
  for (int i = 0; i < literal_count; ++i) w.PutCode(codes['a' + i % 2], 2);
  w.PutCode(codes[256], 1);
  return w.bytes;
}

TEST(DecoderStream, FinalCodeMayLookOneByteAhead) {
  int ending_on_a_byte = 0;
  for (int count = 0; count < 8; ++count) {
    SCOPED_TRACE(count);
    Bytes stream = LookAheadStream(count);
    Bytes expected;
    for (int i = 0; i < count; ++i) expected.push_back(static_cast<uint8_t>('a' + i % 2));
    FileResult file = InflateFile(stream);
    EXPECT_EQ(file.result, 0);
    EXPECT_EQ(file.output, expected);
    if (DecoderState.MissingByteCount == 1) {
      ++ending_on_a_byte;
      MemoryResult memory = InflateMemory(stream, count);
      EXPECT_EQ(memory.result, 0);
      EXPECT_EQ(memory.output, expected);
      Bytes part(stream.begin(), stream.end() - 1);
      EXPECT_EQ(InflateFile(part).result, 1);
    } else {
      EXPECT_EQ(DecoderState.MissingByteCount, 0u);
    }
  }
  EXPECT_EQ(ending_on_a_byte, 2);
}

TEST(DecoderDynamicHeader, CountLimits) {
  // 286 literal/length codes and 30 distance codes are the most accepted.
  DynamicHeader h;
  h.literal_lengths.assign(286, 9);
  for (int i = 0; i < 226; ++i) h.literal_lengths[i] = 8;
  h.distance_lengths.assign(30, 5);
  h.distance_lengths[0] = 4;
  h.distance_lengths[1] = 4;
  BitWriter ok;
  PutDynamicHeader(ok, true, h);
  auto codes = CanonicalCodes(h.literal_lengths);
  ok.PutCode(codes['z'], h.literal_lengths['z']).PutCode(codes[256], h.literal_lengths[256]);
  ExpectDecodes(ok.bytes, {'z'});

  for (auto [hlit, hdist] : {std::pair{30, 0}, std::pair{31, 0}, std::pair{0, 30}, std::pair{0, 31}}) {
    DynamicHeader bad;
    bad.hlit = hlit;
    bad.hdist = hdist;
    bad.code_length_symbols = {{18, 127}};
    BitWriter w;
    PutDynamicHeader(w, true, bad);
    ExpectRefused(w.bytes, 1);
  }
}

// 257 literal/length lengths and one distance length from the given code-length
// symbols, then the data "0 1": the literal 'a' and the end of block when 'a' and 256
// have the 1-bit codes 0 and 1.
Bytes WithCodeLengthSymbols(const std::vector<std::pair<int, int>>& symbols) {
  DynamicHeader h;
  h.hlit = 0;
  h.hdist = 0;
  h.code_length_symbols = symbols;
  BitWriter w;
  PutDynamicHeader(w, true, h);
  w.Put(0, 1).Put(1, 1);
  return w.bytes;
}

TEST(DecoderDynamicHeader, RepeatCodes) {
  // 97 zeros, 'a' 1, 158 zeros (98 to 255), 256 1, one distance length 0.
  const std::vector<std::pair<int, int>> tail = {{1, 0}, {18, 127}, {18, 9}, {1, 0}, {0, 0}};
  auto with = [&](std::vector<std::pair<int, int>> head) {
    head.insert(head.end(), tail.begin(), tail.end());
    return WithCodeLengthSymbols(head);
  };
  ExpectDecodes(with({{18, 86}}), {'a'});
  ExpectDecodes(with({{17, 0}, {18, 83}}), {'a'});
  ExpectDecodes(with({{0, 0}, {16, 0}, {18, 82}}), {'a'});
  // A 16 first has no previous length to repeat.
  ExpectRefused(with({{16, 0}, {18, 83}}), 1);
  // Runs longer than the lengths left.
  ExpectRefused(WithCodeLengthSymbols({{18, 127}, {18, 127}}), 1);
  ExpectRefused(WithCodeLengthSymbols({{18, 86}, {1, 0}, {18, 127}, {18, 9}, {1, 0}, {16, 0}}), 1);
  ExpectRefused(WithCodeLengthSymbols({{18, 86}, {1, 0}, {18, 127}, {18, 9}, {1, 0}, {17, 0}}), 1);
}

TEST(DecoderDynamicHeader, RepeatRunsFromLiteralIntoDistanceLengths) {
  // 'a' 1, then 255 2 and one repeat of it over 256 and the four distance lengths.
  DynamicHeader h;
  h.hlit = 0;
  h.hdist = 3;
  h.code_length_symbols = {{18, 86}, {1, 0}, {18, 127}, {18, 8}, {2, 0}, {16, 2}};
  BitWriter w;
  PutDynamicHeader(w, true, h);
  w.PutCode(0, 1).PutCode(2, 2).PutCode(3, 2);  // 'a', 255, end of block
  ExpectDecodes(w.bytes, {'a', 255});
}

TEST(DecoderDynamicHeader, EmptyCodeLengthCode) {
  BitWriter w;
  w.Put(1, 1).Put(2, 2).Put(0, 5).Put(0, 5).Put(15, 4);
  for (int j = 0; j < 19; ++j) w.Put(0, 3);
  w.Put(0, 16);
  ExpectRefused(w.bytes, 1);
}

}  // namespace
