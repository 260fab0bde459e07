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

void UpdateCrc(const uint8_t* buffer, uint32_t count) {
  uint32_t reg = ExtractionState.CrcRegister;
  for (uint32_t i = 0; i < count; ++i) reg = (reg >> 8) ^ CrcTable[(reg ^ buffer[i]) & 0xFF];
  ExtractionState.CrcRegister = reg;
}
