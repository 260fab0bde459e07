// The decoder's remaining edge cases, one stream each, with a complete stream beside
// each refused one where a single change makes the difference.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/decoder_streams.h"

namespace {

using namespace decoder_test;

// A dynamic block built from explicit code lengths: the code-length code's 19 lengths
// (indexed by symbol, all 19 written), then each literal/length and distance length as
// its own code-length symbol.
struct Dynamic {
  std::vector<int> code_length_lengths;
  std::vector<int> literal_lengths;
  std::vector<int> distance_lengths;
};

std::vector<int> CompleteCodeLengthCode() {
  std::vector<int> lengths(19);
  for (int symbol = 0; symbol < 19; ++symbol) lengths[symbol] = symbol < 13 ? 4 : 5;
  return lengths;
}

// Literal/length lengths: 257 entries (or more when a length symbol is named) with the
// given symbols set.
std::vector<int> LiteralLengths(std::initializer_list<std::pair<int, int>> set, size_t count = 257) {
  std::vector<int> lengths(count, 0);
  for (auto [symbol, length] : set) lengths[symbol] = length;
  return lengths;
}

void PutHeader(BitWriter& w, const Dynamic& d) {
  static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  w.Put(1, 1).Put(2, 2);
  w.Put(static_cast<uint32_t>(d.literal_lengths.size() - 257), 5);
  w.Put(static_cast<uint32_t>(d.distance_lengths.size() - 1), 5);
  w.Put(15, 4);
  for (int j = 0; j < 19; ++j) w.Put(d.code_length_lengths[order[j]], 3);
}

void PutLengths(BitWriter& w, const Dynamic& d) {
  auto codes = CanonicalCodes(d.code_length_lengths);
  for (const auto* list : {&d.literal_lengths, &d.distance_lengths})
    for (int length : *list) w.PutCode(codes[length], d.code_length_lengths[length]);
}

void PutSymbol(BitWriter& w, const std::vector<int>& lengths, int symbol) {
  w.PutCode(CanonicalCodes(lengths)[symbol], lengths[symbol]);
}

// Zero bytes after the interesting part, so that no case ends for want of data.
Bytes Padded(BitWriter& w) {
  Bytes bytes = w.bytes;
  bytes.insert(bytes.end(), 16, 0);
  return bytes;
}

Bytes OnlyHeader(const Dynamic& d) {
  BitWriter w;
  PutHeader(w, d);
  PutLengths(w, d);
  return Padded(w);
}

// A block of d's codes holding the given literal/length symbols; a length symbol is
// followed by distance symbol 0 (distance 1) when d has a distance code.
Bytes WithSymbols(const Dynamic& d, std::initializer_list<int> symbols) {
  BitWriter w;
  PutHeader(w, d);
  PutLengths(w, d);
  for (int symbol : symbols) {
    PutSymbol(w, d.literal_lengths, symbol);
    if (symbol > 256 && d.distance_lengths[0] != 0) PutSymbol(w, d.distance_lengths, 0);
  }
  return Padded(w);
}

// Like WithSymbols, but the lengths from repeatAt on (all zero in d) are written as one
// repeat of three zeros (code-length symbol 17), which ends one past the last length when
// repeatAt is the total less two.
Bytes WithTrailingRepeat(const Dynamic& d, size_t repeatAt, std::initializer_list<int> symbols) {
  BitWriter w;
  PutHeader(w, d);
  auto codes = CanonicalCodes(d.code_length_lengths);
  std::vector<int> all = d.literal_lengths;
  all.insert(all.end(), d.distance_lengths.begin(), d.distance_lengths.end());
  for (size_t i = 0; i < repeatAt; ++i) w.PutCode(codes[all[i]], d.code_length_lengths[all[i]]);
  w.PutCode(codes[17], d.code_length_lengths[17]).Put(0, 3);
  for (int symbol : symbols) PutSymbol(w, d.literal_lengths, symbol);
  return Padded(w);
}

struct Case {
  std::string name;
  Bytes stream;
  int result;
  std::string output;  // none for a failure: a stream shorter than the window flushes nothing
};

std::vector<Case> Cases() {
  const std::vector<int> cl = CompleteCodeLengthCode();
  // 'a' and the end of block, one bit each: complete.
  const Dynamic complete{cl, LiteralLengths({{'a', 1}, {256, 1}}), {1}};
  // Two codes of two bits leave half the code space free.
  const Dynamic incomplete{cl, LiteralLengths({{'a', 2}, {256, 2}}), {1}};
  // 'a', the end of block and length symbol 257 (length 3).
  const Dynamic withLength{cl, LiteralLengths({{'a', 1}, {256, 2}, {257, 2}}, 258), {1}};
  const Dynamic noDistances{cl, LiteralLengths({{'a', 1}, {256, 2}, {257, 2}}, 258), {0}};

  std::vector<int> threeOneBitCodes(19, 0);
  threeOneBitCodes[0] = threeOneBitCodes[1] = threeOneBitCodes[8] = 1;
  std::vector<int> oneOneBitCode(19, 0);
  oneOneBitCode[8] = 1;  // code-length symbol 8 alone: its code is 0, and 1 is no code

  std::vector<int> literalsOf9(257, 9);
  literalsOf9[256] = 1;  // 256 codes of 9 bits and one of 1: complete

  // The largest counts, 286 literal/length and 30 distance lengths, each code complete
  // with two one-bit codes; and one more of either, with complete codes too, so that
  // only the count can refuse them.
  const Dynamic largest{cl, LiteralLengths({{'a', 1}, {256, 1}}, 286),
                        [] {
                          std::vector<int> lengths(30, 0);
                          lengths[0] = lengths[1] = 1;
                          return lengths;
                        }()};
  const Dynamic literals287{cl, LiteralLengths({{'a', 1}, {256, 1}}, 287), {1, 1}};
  const Dynamic distances31{cl, complete.literal_lengths,
                            [] {
                              std::vector<int> lengths(31, 0);
                              lengths[0] = lengths[1] = 1;
                              return lengths;
                            }()};

  BitWriter singleThenOne;
  PutHeader(singleThenOne, {oneOneBitCode, std::vector<int>(257), {0}});
  singleThenOne.Put(0, 1).Put(0, 1).Put(0, 1).Put(1, 1);

  return {
      {"over-subscribed code-length code", OnlyHeader({threeOneBitCodes, complete.literal_lengths, {1}}),
       2, ""},
      {"over-subscribed literal/length code",
       OnlyHeader({cl, std::vector<int>(257, 8), {1}}), 2, ""},
      {"over-subscribed distance code", OnlyHeader({cl, literalsOf9, {1, 1, 1}}), 2, ""},
      {"distance code of one one-bit code", WithSymbols({cl, literalsOf9, {1}}, {256}), 0, ""},
      {"single one-bit code-length code, then a 1 bit", Padded(singleThenOne), 1, ""},
      {"complete literal/length code", WithSymbols(complete, {'a', 256}), 0, "a"},
      {"incomplete literal/length code", WithSymbols(incomplete, {'a', 256}), 1, ""},
      {"length symbol with a distance code", WithSymbols(withLength, {'a', 257, 256}), 0, "aaaa"},
      {"literals only, no distance code", WithSymbols(noDistances, {'a', 256}), 0, "a"},
      {"length symbol with no distance code", WithSymbols(noDistances, {'a', 257, 256}), 1, ""},
      {"286 literal/length and 30 distance codes", WithSymbols(largest, {'a', 256}), 0, "a"},
      {"287 literal/length codes", WithSymbols(literals287, {'a', 256}), 1, ""},
      {"31 distance codes", WithSymbols(distances31, {'a', 256}), 1, ""},
      {"a repeat that ends at the last of 316 lengths", WithTrailingRepeat(largest, 313, {'a', 256}), 0, "a"},
      {"a repeat that runs one past the last of 316 lengths", WithTrailingRepeat(largest, 314, {'a', 256}), 1,
       ""},
  };
}

TEST(DecoderEdgeCases, ResultsOfDamagedAndBorderlineCodes) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    FileResult file = InflateFile(c.stream);
    EXPECT_EQ(file.result, c.result);
    EXPECT_EQ(std::string(file.output.begin(), file.output.end()), c.output);
    MemoryResult memory = InflateMemory(c.stream, 100);
    EXPECT_EQ(memory.result, c.result);
    EXPECT_EQ(std::string(memory.output.begin(), memory.output.end()), c.output);
  }
}

}  // namespace
