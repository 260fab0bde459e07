#include "core/crc32.h"

#include "core/extraction_state.h"

uint32_t CrcTable[256];

uint32_t CrcTableEntry(uint32_t n) {
  uint32_t value = 0;
  for (int bit = 0; bit < 8; ++bit) {
    // The lowest bit of the byte that has not been taken yet, against the value's lowest bit.
    if (((n >> bit) ^ value) & 1)
      value = (value >> 1) ^ 0xEDB88320u;
    else
      value >>= 1;
  }
  return value;
}

void BuildCrcTable() {
  for (uint32_t n = 0; n < 256; ++n) CrcTable[n] = CrcTableEntry(n);
}

namespace {

// Inlined also where the program is compiled for size: a call per byte would cost more
// than the step itself.
[[gnu::always_inline]] inline uint32_t Step(uint32_t reg) { return (reg >> 8) ^ CrcTable[reg & 0xFF]; }

}  // namespace

void UpdateCrc(const uint8_t* buffer, uint32_t count) {
  uint32_t reg = ExtractionState.CrcRegister;
  // Four bytes a round: the same four one-byte steps, with the bytes XORed into the
  // register as one little-endian word instead of one at a time.
  for (; count >= 4; count -= 4, buffer += 4) {
    reg ^= static_cast<uint32_t>(buffer[0]) | static_cast<uint32_t>(buffer[1]) << 8 |
           static_cast<uint32_t>(buffer[2]) << 16 | static_cast<uint32_t>(buffer[3]) << 24;
    reg = Step(Step(Step(Step(reg))));
  }
  for (; count > 0; --count) reg = Step(reg ^ *buffer++);
  ExtractionState.CrcRegister = reg;
}
