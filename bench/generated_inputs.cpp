#include "bench/generated_inputs.h"

#include <cstdio>
#include <cstring>

std::vector<uint8_t> GeneratedText(size_t size) {
  static const char* words[] = {"the ",    "window ",  "decoder ", "of ",     "and ",   "archive ",
                                "member ", "stream ",  "block.\n", "code, ",  "bits ",  "table ",
                                "length ", "to ",      "extract ", "folder ", "file ",  "target ",
                                "setup ",  "program ", "\n\n",     "Windows ", "disk ", "volume "};
  std::vector<uint8_t> out;
  uint32_t x = 12345;
  while (out.size() < size) {
    x = x * 1103515245u + 12345u;
    // Bits 16 and up pick the word, since the low bits of a multiply-add generator modulo 2^32
    // vary least.
    const char* w = words[(x >> 16) % 24];
    out.insert(out.end(), w, w + std::strlen(w));
    if ((x >> 8) % 17 == 0) {  // numbers and rare words, as real text has
      char number[16];
      int n = std::snprintf(number, sizeof number, "%u ", (x >> 4) % 100000);
      out.insert(out.end(), number, number + n);
    }
  }
  // The last word or number usually overshoots, so the tail is trimmed; a size of 0 gives an empty
  // vector.
  out.resize(size);
  return out;
}

// Records of little-endian fields, small offsets, instruction-like byte patterns,
// padding and some noise.
std::vector<uint8_t> GeneratedBinary(size_t size) {
  std::vector<uint8_t> out;
  uint32_t x = 777;
  uint32_t address = 0x401000;
  while (out.size() < size) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Each step appends one of four record kinds: 6 bytes with a rising address, 3 table bytes, 2
    // noise bytes, or 0 to 11 zero bytes.
    switch (x % 4) {
      case 0:
        address += (x >> 8) % 64;
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(address >> (8 * i)));
        out.push_back(static_cast<uint8_t>((x >> 12) % 8));
        out.push_back(0);
        break;
      case 1: {
        static const uint8_t ops[][3] = {{0x8B, 0x45, 0xFC}, {0x89, 0x45, 0xF8}, {0xE8, 0, 0},
                                         {0x83, 0xC4, 0x08}, {0x55, 0x8B, 0xEC}, {0xC3, 0x90, 0x90}};
        const uint8_t* op = ops[(x >> 9) % 6];
        out.insert(out.end(), op, op + 3);
        break;
      }
      case 2:
        out.push_back(static_cast<uint8_t>(x >> 20));
        out.push_back(static_cast<uint8_t>(x >> 11));
        break;
      default:
        out.insert(out.end(), (x >> 14) % 12, 0);
    }
  }
  out.resize(size);
  return out;
}

std::vector<uint8_t> GeneratedNoise(size_t size) {
  std::vector<uint8_t> out(size);
  uint32_t x = 2463534242u;
  for (uint8_t& b : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Takes a middle byte of each xorshift state as one output byte.
    b = static_cast<uint8_t>(x >> 11);
  }
  return out;
}
