/*
 * Checks the table-driven CRC-32. BuildCrcTable fills the table, and UpdateCrc folds bytes into
 * ExtractionState.CrcRegister, which the caller presets to 0xFFFFFFFF and inverts at the end.
 * Results are compared with the standard check values and with zlib's crc32, across split runs,
 * every start offset from 0 to 3 and every length up to 40.
 */
#include "core/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "core/extraction_state.h"

namespace {

// The empty string gives 0 because the preset is inverted straight back.
uint32_t Checksum(const std::string& text) {
  BuildCrcTable();
  ExtractionState.CrcRegister = 0xFFFFFFFFu;
  UpdateCrc(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
  return ExtractionState.CrcRegister ^ 0xFFFFFFFFu;
}

TEST(Crc32, KnownValues) {
  EXPECT_EQ(Checksum(""), 0u);
  EXPECT_EQ(Checksum("123456789"), 0xCBF43926u);
  EXPECT_EQ(Checksum("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(Crc32, TableMatchesTheReflectedPolynomial) {
  EXPECT_EQ(CrcTableEntry(0), 0u);
  // 0x77073096 is the reflected polynomial 0xEDB88320 run through eight shift rounds from byte 1.
  EXPECT_EQ(CrcTableEntry(1), 0x77073096u);
  EXPECT_EQ(CrcTableEntry(255), 0x2D02EF8Du);
}

TEST(Crc32, RunsCarryTheRegisterAndAgreeWithZlib) {
  std::string data;
  for (int i = 0; i < 5000; ++i) data.push_back(static_cast<char>((i * 7919) >> 3));
  BuildCrcTable();
  ExtractionState.CrcRegister = 0xFFFFFFFFu;
  auto bytes = reinterpret_cast<const uint8_t*>(data.data());
  // The register carries state between calls, so runs of 1234, 0 and the rest bytes must equal one
  // pass over all 5000. The zero-length call must leave the register unchanged.
  UpdateCrc(bytes, 1234);
  UpdateCrc(bytes + 1234, 0);
  UpdateCrc(bytes + 1234, static_cast<uint32_t>(data.size() - 1234));
  uint32_t expected = static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(data.size())));
  EXPECT_EQ(ExtractionState.CrcRegister ^ 0xFFFFFFFFu, expected);
}

TEST(Crc32, EveryLengthAndStartAgreesWithZlib) {
  // The four-byte rounds and the bytes after them, from every alignment.
  std::string data;
  for (int i = 0; i < 64; ++i) data.push_back(static_cast<char>(i * 37 + 11));
  BuildCrcTable();
  auto bytes = reinterpret_cast<const uint8_t*>(data.data());
  for (uint32_t start = 0; start < 4; ++start) {
    for (uint32_t length = 0; length <= 40; ++length) {
      // The register is preset again for each start and length, so every pair is checked on its
      // own.
      ExtractionState.CrcRegister = 0xFFFFFFFFu;
      UpdateCrc(bytes + start, length);
      EXPECT_EQ(ExtractionState.CrcRegister ^ 0xFFFFFFFFu,
                static_cast<uint32_t>(crc32(0, bytes + start, length)))
          << "start " << start << " length " << length;
    }
  }
}

}  // namespace
