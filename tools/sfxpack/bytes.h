// Little-endian fields in a byte vector, with bounds checks: every failure of
// the builder is a std::runtime_error with a message for the user.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline void RequireRange(const Bytes& data, uint64_t offset, uint64_t size, const char* what) {
  // Every reader and writer below calls this first, so a field past the end throws with `what` in
  // its message instead of indexing out of range.
  if (offset + size > data.size())
    throw std::runtime_error(std::string(what) + " lies beyond the end of the file");
}

inline uint32_t Read16(const Bytes& data, uint64_t offset, const char* what) {
  RequireRange(data, offset, 2, what);
  return data[offset] | (data[offset + 1] << 8);
}

inline uint32_t Read32(const Bytes& data, uint64_t offset, const char* what) {
  RequireRange(data, offset, 4, what);
  // The top byte is widened to uint32_t before the shift by 24; as a promoted int, a value of 128
  // or more would be shifted into the sign bit.
  return data[offset] | (data[offset + 1] << 8) | (data[offset + 2] << 16) |
         (static_cast<uint32_t>(data[offset + 3]) << 24);
}

inline void Write16(Bytes& data, uint64_t offset, uint32_t value) {
  RequireRange(data, offset, 2, "a 16-bit field");
  data[offset] = static_cast<uint8_t>(value);
  data[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline void Write32(Bytes& data, uint64_t offset, uint32_t value) {
  RequireRange(data, offset, 4, "a 32-bit field");
  for (int i = 0; i < 4; ++i) data[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint64_t AlignUp(uint64_t value, uint32_t alignment) {
  // Rounds up to a multiple: AlignUp(1000, 512) is (1511 / 512) * 512 = 1024, and a value that is
  // already a multiple stays as it is. The alignment must be nonzero.
  return (value + alignment - 1) / alignment * alignment;
}
