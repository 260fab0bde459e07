// Members followed by a data descriptor whose local header leaves the CRC-32 at 0, as
// bsdtar writes stored members: the CRC-32 is taken from the descriptor when it stands
// where the sizes say, in either form, with the same compressed size.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/extraction_state.h"
#include "tests/host/run_harness.h"
#include "tests/host/zip_records.h"

namespace {

using namespace zip_records;
using run_harness::Outcome;

const std::string kText = "written by a streaming archiver\n";
const std::string kPath = "C:\\Out\\s.txt";

// The local record with its CRC-32 field (offset 14) replaced.
Bytes LocalWithCrc(const Member& m, uint32_t crc) {
  Bytes local = Local(m);
  for (int i = 0; i < 4; ++i) local[14 + i] = static_cast<uint8_t>(crc >> (8 * i));
  return local;
}
std::string BadCrcText(uint32_t computed, uint32_t stored) {
  char text[160];
  std::snprintf(text, sizeof text,
                "ZIP damaged: file %s: Bad CRC %08x (should be %08x).  Possible cause: file transfer error.",
                kPath.c_str(), computed, stored);
  return text;
}
// The records joined, less the last byte.
Bytes CutLastByte(std::initializer_list<Bytes> parts) {
  Bytes all = Join(parts);
  all.pop_back();
  return all;
}

TEST(DataDescriptor, ACrcLeftAtZeroIsTakenFromTheDescriptor) {
  const Member stored = WithDescriptor(Stored("s.txt", AsBytes(kText)));
  const Member deflated = WithDescriptor(Deflated("s.txt", AsBytes(kText)));
  Bytes otherSize = Descriptor(stored);
  otherSize[8] ^= 1;
  Member plain = stored;
  plain.flags = 0;
  const std::string badCrc = BadCrcText(Crc(AsBytes(kText)), 0);
  struct Case {
    const char* what;
    Bytes archive;
    std::string text;  // "" for a run that succeeds
  };
  const std::vector<Case> cases = {
      {"a stored member", Join({LocalWithCrc(stored, 0), Descriptor(stored), End()}), ""},
      {"a deflated member", Join({LocalWithCrc(deflated, 0), Descriptor(deflated), End()}), ""},
      {"a descriptor without its signature", Join({LocalWithCrc(stored, 0), UnsignedDescriptor(stored), End()}), ""},
      {"a descriptor with another compressed size", Join({LocalWithCrc(stored, 0), otherSize, End()}), badCrc},
      {"no descriptor flag", Join({LocalWithCrc(plain, 0), End()}), badCrc},
      // The CRC-32 stands in the descriptor's first 12 bytes; its last is missing.
      {"a descriptor cut by the archive's end", CutLastByte({LocalWithCrc(stored, 0), Descriptor(stored)}),
       "read error <2>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = run_harness::Run(c.archive);
    EXPECT_EQ(outcome.text, c.text);
    EXPECT_EQ(run_harness::Content(kPath), kText);
  }
}

TEST(DataDescriptor, ALocalCrcThatIsNotZeroStands) {
  const Member m = WithDescriptor(Stored("s.txt", AsBytes(kText)));
  const Outcome outcome = run_harness::Run(Join({LocalWithCrc(m, 0x12345678), Descriptor(m), End()}));
  EXPECT_EQ(outcome.text, BadCrcText(m.crc, 0x12345678));
}

TEST(DataDescriptor, AnEncryptedMembersCrcFromItsDescriptor) {
  const Member m = Encrypted(WithDescriptor(Stored("s.txt", AsBytes(kText))), "pw", 3);
  run_harness::Prepare(Join({LocalWithCrc(m, 0), Descriptor(m), End()}));
  static char password[] = "pw";
  EnteredPassword = password;
  const Outcome outcome = run_harness::Walk();
  EXPECT_EQ(outcome.code, 0) << outcome.text;
  EXPECT_EQ(run_harness::Content(kPath), kText);
}

}  // namespace
