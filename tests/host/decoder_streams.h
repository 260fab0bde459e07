// Helpers for the decoder tests: running Inflate on the host's file-mode sink or in
// memory mode, zlib raw Deflate as the reference encoder, and a bit writer for
// hand-made streams.
#pragma once
#include <zlib.h>
#include "tests/support/raw_deflate.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/extraction_state.h"
#include "core/member_data.h"
#include "decoder/decoder_state.h"
#include "decoder/inflate.h"
#include "decoder/inflate_codes.h"
#include "tests/host/host_platform.h"

namespace decoder_test {

using Bytes = std::vector<uint8_t>;

// The window the core would allocate, filled with zeros once.
inline void EnsureWindow() {
  static Bytes window(kWindowAllocation, 0);
  InflateWindow = window.data();
}

struct FileResult {
  int result;
  Bytes output;           // flushed buffers followed by the last partial buffer
  std::vector<int> flushes;
  int32_t left_in_buffer;  // OutputCount after the stream
};

inline FileResult InflateFile(const Bytes& stream) {
  EnsureWindow();
  host_io::Reset(stream);
  FileResult r;
  r.result = Inflate();
  r.output = host_io::written;
  r.left_in_buffer = ExtractionState.OutputCount;
  r.output.insert(r.output.end(), ExtractionState.OutputBuffer,
                  ExtractionState.OutputBuffer + ExtractionState.OutputCount);
  r.flushes = host_io::flush_sizes;
  return r;
}

constexpr size_t kGuardSize = 64;
constexpr uint8_t kGuardByte = 0xA5;

struct MemoryResult {
  int result;
  Bytes output;
  bool guard_intact;
  int overflow;
};

// Inflates into a block of exactly room bytes followed by a guard region.
inline MemoryResult InflateMemory(const Bytes& stream, uint32_t room) {
  EnsureWindow();
  Bytes block(room + kGuardSize, kGuardByte);
  uint32_t produced = 0;
  MemoryResult r;
  r.result = InflateInMemory(stream.data(), static_cast<uint32_t>(stream.size()), block.data(),
                             room, &produced);
  r.output.assign(block.begin(), block.begin() + produced);
  r.guard_intact = true;
  for (size_t i = room; i < block.size(); ++i)
    if (block[i] != kGuardByte) r.guard_intact = false;
  r.overflow = ExtractionState.MemoryOverflow;
  return r;
}


inline Bytes TextLike(size_t size, uint32_t seed = 1) {
  static const char* words[] = {"the ",     "window ", "decoder ", "of ",     "and ",
                                "archive ", "member ", "stream ",  "block\n", "code, ",
                                "bits ",    "table ",  "length ",  "to ",     "extract "};
  Bytes out;
  uint32_t x = seed;
  while (out.size() < size) {
    x = x * 1103515245u + 12345u;
    const char* w = words[(x >> 16) % 15];
    out.insert(out.end(), w, w + std::strlen(w));
  }
  out.resize(size);
  return out;
}

inline Bytes RandomBytes(size_t size, uint32_t seed = 7) {
  Bytes out(size);
  uint32_t x = seed;
  for (auto& b : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<uint8_t>(x);
  }
  return out;
}

// Bits in stream order: values least significant bit first, Huffman codes first bit first.
struct BitWriter {
  Bytes bytes;
  uint32_t bits = 0;

  BitWriter& Put(uint32_t value, int n) {
    for (int i = 0; i < n; ++i) {
      if (bits % 8 == 0) bytes.push_back(0);
      bytes.back() = static_cast<uint8_t>(bytes.back() | (((value >> i) & 1) << (bits % 8)));
      ++bits;
    }
    return *this;
  }
  BitWriter& PutCode(uint32_t code, int n) {
    for (int i = n - 1; i >= 0; --i) Put((code >> i) & 1, 1);
    return *this;
  }
  BitWriter& Align() {
    while (bits % 8 != 0) Put(0, 1);
    return *this;
  }
  BitWriter& PutBytes(const Bytes& data) {
    for (uint8_t b : data) Put(b, 8);
    return *this;
  }
  BitWriter& Stored(bool last, const Bytes& data) {
    Put(last, 1).Put(0, 2).Align();
    Put(static_cast<uint32_t>(data.size()), 16).Put(static_cast<uint32_t>(data.size()) ^ 0xFFFF, 16);
    return PutBytes(data);
  }
  // Fixed-code symbols.
  BitWriter& FixedSymbol(uint32_t symbol) {
    if (symbol < 144) return PutCode(0x30 + symbol, 8);
    if (symbol < 256) return PutCode(0x190 + symbol - 144, 9);
    if (symbol < 280) return PutCode(symbol - 256, 7);
    return PutCode(0xC0 + symbol - 280, 8);
  }
  BitWriter& FixedLength(uint32_t length) {
    int i = 28;
    while (LengthBases[i] > length) --i;
    FixedSymbol(257 + i);
    return Put(length - LengthBases[i], LengthExtraBits[i]);
  }
  BitWriter& FixedDistance(uint32_t distance) {
    int i = 29;
    while (DistanceBases[i] > distance) --i;
    PutCode(i, 5);
    return Put(distance - DistanceBases[i], DistanceExtraBits[i]);
  }
};

// Canonical Huffman codes for a set of lengths (first bit most significant).
inline std::vector<uint32_t> CanonicalCodes(const std::vector<int>& lengths) {
  int counts[17] = {};
  for (int l : lengths) ++counts[l];
  counts[0] = 0;
  uint32_t next[17] = {};
  uint32_t code = 0;
  for (int bits = 1; bits <= 16; ++bits) {
    code = (code + counts[bits - 1]) << 1;
    next[bits] = code;
  }
  std::vector<uint32_t> codes(lengths.size());
  for (size_t i = 0; i < lengths.size(); ++i)
    if (lengths[i] != 0) codes[i] = next[lengths[i]]++;
  return codes;
}

// A dynamic block header. The code-length code gives symbols 0 to 12 four bits and
// 13 to 18 five bits; `codeLengthSymbols` lists (symbol, extra value) pairs, or, when
// empty, each length is written as its own symbol.
struct DynamicHeader {
  std::vector<int> literal_lengths;
  std::vector<int> distance_lengths;
  std::vector<std::pair<int, int>> code_length_symbols;
  int hlit = -1;  // raw fields; -1: from the lists
  int hdist = -1;
};

inline void PutDynamicHeader(BitWriter& w, bool last, const DynamicHeader& h) {
  w.Put(last, 1).Put(2, 2);
  w.Put(h.hlit >= 0 ? h.hlit : static_cast<int>(h.literal_lengths.size()) - 257, 5);
  w.Put(h.hdist >= 0 ? h.hdist : static_cast<int>(h.distance_lengths.size()) - 1, 5);
  w.Put(15, 4);  // all 19 code-length lengths
  std::vector<int> clLengths(19);
  for (int s = 0; s < 19; ++s) clLengths[s] = s < 13 ? 4 : 5;
  static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  for (int j = 0; j < 19; ++j) w.Put(clLengths[order[j]], 3);
  auto codes = CanonicalCodes(clLengths);
  auto putSymbol = [&](int symbol, int extra) {
    w.PutCode(codes[symbol], clLengths[symbol]);
    if (symbol == 16) w.Put(extra, 2);
    if (symbol == 17) w.Put(extra, 3);
    if (symbol == 18) w.Put(extra, 7);
  };
  if (!h.code_length_symbols.empty()) {
    for (auto [symbol, extra] : h.code_length_symbols) putSymbol(symbol, extra);
  } else {
    for (int l : h.literal_lengths) putSymbol(l, 0);
    for (int l : h.distance_lengths) putSymbol(l, 0);
  }
}

}  // namespace decoder_test
