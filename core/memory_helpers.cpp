#include "core/memory_helpers.h"

void* CopyBytes(void* destination, const void* source, uint32_t count) {
  uint8_t* to = static_cast<uint8_t*>(destination);
  const uint8_t* from = static_cast<const uint8_t*>(source);
  uint32_t i = 0;
  // Four bytes a step give what one byte at a time in ascending order gives, unless
  // the destination starts one to three bytes after the source (a word would then
  // read bytes before the step that copies them has written them).
  const uintptr_t gap = reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from);
  if (gap == 0 || gap >= 4) {
    for (; i + 4 <= count; i += 4) {
      uint32_t word;
      __builtin_memcpy(&word, from + i, 4);
      __builtin_memcpy(to + i, &word, 4);
    }
  }
  for (; i < count; ++i) to[i] = from[i];
  return destination;
}

int BytesDiffer(const void* first, const void* second, uint32_t count) {
  const uint8_t* a = static_cast<const uint8_t*>(first);
  const uint8_t* b = static_cast<const uint8_t*>(second);
  for (uint32_t i = 0; i < count; ++i)
    if (a[i] != b[i]) return 1;
  return 0;
}

void* FillBytes(void* destination, uint32_t value, uint32_t count) {
  uint8_t* to = static_cast<uint8_t*>(destination);
  const uint8_t byte = static_cast<uint8_t>(value);
  uint32_t word = byte * 0x01010101u;
  uint32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    // Four bytes at a time, written bytewise so no alignment is assumed.
    to[i] = static_cast<uint8_t>(word);
    to[i + 1] = static_cast<uint8_t>(word >> 8);
    to[i + 2] = static_cast<uint8_t>(word >> 16);
    to[i + 3] = static_cast<uint8_t>(word >> 24);
  }
  for (; i < count; ++i) to[i] = byte;
  return destination;
}

void WipeBytes(void* destination, uint32_t count) {
  volatile uint8_t* to = static_cast<volatile uint8_t*>(destination);
  for (uint32_t i = 0; i < count; ++i) to[i] = 0;
}
