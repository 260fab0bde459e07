// Streams from zlib's raw Deflate decode to their input, in file mode (in pieces of
// the 2048-byte output buffer) and in memory mode.
#include <gtest/gtest.h>

#include "core/crc32.h"
#include "tests/host/decoder_streams.h"

namespace {

using namespace decoder_test;

struct Input {
  const char* name;
  Bytes data;
};

std::vector<Input> Inputs() {
  Bytes runs;
  for (int i = 0; i < 40; ++i) runs.insert(runs.end(), 1000 + i * 97, static_cast<uint8_t>(i * 37));
  Bytes mixed = TextLike(40000, 3);
  Bytes noise = RandomBytes(30000, 11);
  mixed.insert(mixed.end(), noise.begin(), noise.end());
  return {{"empty", {}},
          {"one_byte", {'x'}},
          {"text", TextLike(100000)},
          {"random", RandomBytes(50000)},
          {"long_runs", runs},
          {"just_over_32k", TextLike(32769, 5)},
          {"just_over_64k", RandomBytes(65537, 9)},
          {"text_then_noise", mixed}};
}

struct Setting {
  int level;
  int strategy;
};

std::vector<Setting> Settings() {
  std::vector<Setting> settings;
  for (int level = 0; level <= 9; ++level) settings.push_back({level, Z_DEFAULT_STRATEGY});
  settings.push_back({6, Z_FIXED});
  settings.push_back({9, Z_FIXED});
  return settings;
}

TEST(DecoderRoundTrip, EveryInputAtEveryLevelInBothModes) {
  InflateFile({0x03, 0x00});  // builds the kept fixed-code tables before counting blocks
  const size_t allocated_before = host_io::live_blocks.size();
  for (const Input& input : Inputs()) {
    for (const Setting& setting : Settings()) {
      SCOPED_TRACE(std::string(input.name) + " level " + std::to_string(setting.level) +
                   " strategy " + std::to_string(setting.strategy));
      Bytes stream = RawDeflate(input.data, setting.level, setting.strategy);

      FileResult file = InflateFile(stream);
      ASSERT_EQ(file.result, 0);
      ASSERT_EQ(file.output, input.data);
      // Every flush is one full output buffer; the rest waits in the buffer.
      ASSERT_EQ(file.flushes, std::vector<int>(input.data.size() / 2048, 2048));
      ASSERT_EQ(file.left_in_buffer, static_cast<int32_t>(input.data.size() % 2048));

      MemoryResult memory = InflateMemory(stream, static_cast<uint32_t>(input.data.size()));
      ASSERT_EQ(memory.result, 0);
      ASSERT_EQ(memory.output, input.data);
      ASSERT_TRUE(memory.guard_intact);
      ASSERT_EQ(host_io::live_blocks.size(), allocated_before);
    }
  }
}

TEST(DecoderRoundTrip, FileModeChecksumMatchesZlib) {
  BuildCrcTable();
  Bytes data = TextLike(70000, 21);
  FileResult file = InflateFile(RawDeflate(data, 6));
  ASSERT_EQ(file.result, 0);
  // The sink checksums full buffers only; add the last partial one as the core would.
  UpdateCrc(ExtractionState.OutputBuffer, static_cast<uint32_t>(ExtractionState.OutputCount));
  uint32_t expected = static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
  EXPECT_EQ(ExtractionState.CrcRegister ^ 0xFFFFFFFFu, expected);
}

}  // namespace
