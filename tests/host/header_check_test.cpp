#include "core/header_check.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/crc32.h"
#include "core/extraction_state.h"
#include "core/parameter_block.h"

namespace {

using Bytes = std::vector<uint8_t>;

const uint8_t kMarker[8] = {'H', 'V', 'Q', 0x01, 's', 'f', 'x', 0x02};

// A small file laid out like a stub's header region: PE header at 0x80, so the
// section table starts at 0x178, the parameter block at 0x200, 0x300 bytes long.
constexpr uint32_t kPeHeader = 0x80;
constexpr uint32_t kSectionTable = kPeHeader + 248;
constexpr uint32_t kBlock = 0x200;
constexpr uint32_t kLength = 0x300;

void Put32(Bytes& file, uint32_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The CRC-32 of bytes [start, end) with the 4 bytes at crcField counted as zero,
// computed with zlib, independently of the code under test.
uint32_t ExpectedCrc(Bytes file, uint32_t start, uint32_t end, uint32_t crcField) {
  for (uint32_t i = crcField; i < crcField + 4 && i < file.size(); ++i) file[i] = 0;
  return static_cast<uint32_t>(crc32(0, file.data() + start, end - start));
}

// A file holding the marker at kBlock, with a stored CRC that passes for the
// given options.
Bytes MakeFile(uint32_t options, uint32_t length = kLength, uint32_t block = kBlock) {
  Bytes file(length);
  for (uint32_t i = 0; i < length; ++i) file[i] = static_cast<uint8_t>(i * 37 + 11);
  file[0] = 'M';
  file[1] = 'Z';
  if (length >= 64) Put32(file, 60, kPeHeader);
  std::copy(kMarker, kMarker + 8, file.begin() + block);
  uint32_t start = (options & kOptionCrcFromSectionTable) ? std::min(kSectionTable, length) : 0;
  Put32(file, block + 8, ExpectedCrc(file, start, length, block + 8));
  return file;
}

uint32_t StoredCrc(const Bytes& file, uint32_t block = kBlock) {
  return file[block + 8] | (file[block + 9] << 8) | (file[block + 10] << 16) |
         (static_cast<uint32_t>(file[block + 11]) << 24);
}

// Runs the check on a copy of the first `length` bytes, as if `bytesRead` had
// been read; the copy is one byte larger with a guard to catch writes past it.
int Check(const Bytes& file, uint32_t length, uint32_t bytesRead, uint32_t expectedCrc, uint32_t options) {
  BuildCrcTable();
  Bytes copy(file.begin(), file.begin() + std::min<size_t>(length, file.size()));
  copy.resize(length);
  copy.push_back(0xA5);
  int result = VerifyHeaderCopy(copy.data(), bytesRead, length, expectedCrc, kMarker, options);
  EXPECT_EQ(copy.back(), 0xA5) << "the check wrote past its copy";
  return result;
}

int Check(const Bytes& file, uint32_t options) {
  return Check(file, static_cast<uint32_t>(file.size()), static_cast<uint32_t>(file.size()), StoredCrc(file),
               options);
}

TEST(HeaderCheck, SectionTableOffsetIsThePeHeaderPlus248) {
  Bytes file(64);
  Put32(file, 60, 0x80);
  EXPECT_EQ(SectionTableOffset(file.data()), 0x178u);
  Put32(file, 60, 0xE8);
  EXPECT_EQ(SectionTableOffset(file.data()), 0x1E0u);
}

TEST(HeaderCheck, IntactFilePassesAndLeavesTheComplementedCrc) {
  for (uint32_t options : {0u, kOptionCrcFromSectionTable}) {
    Bytes file = MakeFile(options);
    EXPECT_EQ(Check(file, options), 0) << std::hex << options;
    EXPECT_EQ(ExtractionState.CrcRegister, StoredCrc(file));
  }
}

TEST(HeaderCheck, EveryChangedByteFailsExceptTheCrcField) {
  for (uint32_t options : {0u, kOptionCrcFromSectionTable}) {
    const Bytes file = MakeFile(options);
    const uint32_t start = options ? kSectionTable : 0;
    for (uint32_t at = 0; at < kLength; ++at) {
      Bytes changed = file;
      changed[at] ^= 0x40;
      const bool crcField = at >= kBlock + 8 && at < kBlock + 12;
      // With the option, bytes before the section table do not count (the PE
      // header pointer at 60 must keep its value, so it is left out here).
      const bool counted = at >= start && !crcField;
      if (options && at >= 60 && at < 64) continue;
      // The expected CRC stays the stored one: the stub takes it from its loaded image.
      EXPECT_EQ(Check(changed, kLength, kLength, StoredCrc(file), options), counted ? 1 : 0)
          << "option " << std::hex << options << " byte " << at;
    }
  }
}

TEST(HeaderCheck, ChangedPeHeaderPointerFailsUnderTheOption) {
  Bytes file = MakeFile(kOptionCrcFromSectionTable);
  Put32(file, 60, kPeHeader + 4);
  EXPECT_EQ(Check(file, kOptionCrcFromSectionTable), 1);
}

TEST(HeaderCheck, ZeroStoredCrcMustMatchLikeAnyOther) {
  // The caller skips the check for a stored 0; the check itself compares it.
  Bytes file = MakeFile(0);
  EXPECT_EQ(Check(file, kLength, kLength, 0, 0), 1);
}

struct BoundsCase {
  std::string name;
  std::function<Bytes()> make;
  uint32_t block;      // where make() put the parameter block
  uint32_t length;     // header length handed to the check
  uint32_t bytesRead;  // what the read returned
  uint32_t options;
  int expected;
};

std::vector<BoundsCase> BoundsCases() {
  const uint32_t S = kOptionCrcFromSectionTable;
  return {
      {"pass", [] { return MakeFile(0); }, kBlock, kLength, kLength, 0, 0},
      {"short read by one byte", [] { return MakeFile(0); }, kBlock, kLength, kLength - 1, 0, 1},
      {"short read, nothing", [] { return MakeFile(0); }, kBlock, kLength, 0, 0, 1},
      {"read error", [] { return MakeFile(0); }, kBlock, kLength, 0xFFFFFFFFu, 0, 1},
      {"length 0", [] { return MakeFile(0); }, kBlock, 0, 0, 0, 1},
      {"length 7", [] { return MakeFile(0); }, kBlock, 7, 7, 0, 1},
      {"length 7 holding most of the marker", [] { return Bytes(kMarker, kMarker + 7); }, 0, 7, 7, 0, 1},
      {"no marker",
       [] {
         Bytes file = MakeFile(0);
         file[kBlock + 7] = 0;
         return file;
       },
       kBlock, kLength, kLength, 0, 1},
      {"marker only in the last 7 bytes", [] { return MakeFile(0); }, kBlock, kBlock + 7, kBlock + 7, 0, 1},
      {"length ends in the marker", [] { return MakeFile(0); }, kBlock, kBlock + 8, kBlock + 8, 0, 1},
      {"length ends in the CRC field", [] { return MakeFile(0); }, kBlock, kBlock + 10, kBlock + 10, 0, 1},
      {"length ends after the CRC field, inside the block", [] { return MakeFile(0); }, kBlock, kBlock + 12,
       kBlock + 12, 0, 1},
      {"length ends one byte before the block's end", [] { return MakeFile(0, kBlock + 57); }, kBlock, kBlock + 57,
       kBlock + 57, 0, 1},
      {"length ends at the block's end", [] { return MakeFile(0, kBlock + 58); }, kBlock, kBlock + 58, kBlock + 58, 0,
       0},
      {"option: section table at the header's end", [] { return MakeFile(S, kSectionTable, 0x100); }, 0x100,
       kSectionTable, kSectionTable, S, 1},
      {"option: section table's first byte inside", [] { return MakeFile(S, kSectionTable + 1, 0x100); },
       0x100, kSectionTable + 1, kSectionTable + 1, S, 0},
      {"option: section table beyond the header",
       [] {
         Bytes file = MakeFile(S);
         Put32(file, 60, 0x1000);
         return file;
       },
       kBlock, kLength, kLength, S, 1},
      {"option: PE header offset that wraps",
       [] {
         Bytes file = MakeFile(S);
         Put32(file, 60, 0xFFFFFFF0u);
         return file;
       },
       kBlock, kLength, kLength, S, 1},
      {"option: length below 64", [] { return MakeFile(S, 60, 0); }, 0, 60, 60, S, 1},
      {"no option: length below 64 passes", [] { return MakeFile(0, 60, 0); }, 0, 60, 60, 0, 0},
  };
}

TEST(HeaderCheck, BoundsRules) {
  for (const BoundsCase& c : BoundsCases()) {
    const Bytes file = c.make();
    const uint32_t crc = file.size() >= c.block + 12 ? StoredCrc(file, c.block) : 0x12345678u;
    EXPECT_EQ(Check(file, c.length, c.bytesRead, crc, c.options), c.expected) << c.name;
  }
}

}  // namespace
