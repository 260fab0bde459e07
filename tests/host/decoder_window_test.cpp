// The window's way out: FlushWindow's pieces, and memory mode kept inside its room.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/host/decoder_streams.h"

namespace {

using namespace decoder_test;

void FillWindowWithPattern() {
  EnsureWindow();
  for (uint32_t i = 0; i < kWindowSize; ++i) InflateWindow[i] = static_cast<uint8_t>(i * 7 + i / 256);
}

TEST(DecoderFlushWindow, NothingForZero) {
  FillWindowWithPattern();
  host_io::Reset({});
  EXPECT_EQ(FlushWindow(0), 0);
  EXPECT_TRUE(host_io::flush_sizes.empty());
  EXPECT_EQ(ExtractionState.OutputCount, 0);
}

TEST(DecoderFlushWindow, PiecesEndWhereTheOutputBufferFills) {
  struct Case {
    int32_t already_buffered;
    uint32_t count;
    size_t flushes;
    int32_t left;
  };
  const Case cases[] = {{0, 32768, 16, 0}, {100, 32768, 16, 100}, {2047, 1, 1, 0},
                        {0, 5000, 2, 904}, {1000, 1048, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.already_buffered);
    FillWindowWithPattern();
    host_io::Reset({});
    Bytes earlier(c.already_buffered, 0xEE);
    std::copy(earlier.begin(), earlier.end(), ExtractionState.OutputBuffer);
    ExtractionState.OutputCursor = ExtractionState.OutputBuffer + c.already_buffered;
    ExtractionState.OutputCount = c.already_buffered;

    EXPECT_EQ(FlushWindow(c.count), 0);
    EXPECT_EQ(host_io::flush_sizes, std::vector<int>(c.flushes, 2048));
    ASSERT_EQ(ExtractionState.OutputCount, c.left);
    Bytes all = host_io::written;
    all.insert(all.end(), ExtractionState.OutputBuffer, ExtractionState.OutputBuffer + c.left);
    Bytes expected = earlier;
    expected.insert(expected.end(), InflateWindow, InflateWindow + c.count);
    EXPECT_EQ(all, expected);
  }
}

TEST(DecoderMemoryMode, OutputIsContiguousAcrossBufferFlushes) {
  Bytes data = TextLike(4060, 2);
  MemoryResult r = InflateMemory(RawDeflate(data, 6), 4060);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.output, data);
  EXPECT_TRUE(r.guard_intact);
  EXPECT_EQ(r.overflow, 0);
}

TEST(DecoderMemoryMode, OutputLargerThanTheRoomStopsAtTheRoom) {
  struct Case {
    size_t size;
    uint32_t room;
  };
  // Overflow at the final flush, at a full-window flush, and with no room at all.
  const Case cases[] = {{10000, 5000}, {100000, 40000}, {100000, 32768}, {300, 0}, {2049, 2048}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    Bytes data = TextLike(c.size, 4);
    for (int level : {0, 6}) {
      MemoryResult r = InflateMemory(RawDeflate(data, level), c.room);
      EXPECT_EQ(r.result, 1);
      EXPECT_EQ(r.overflow, 1);
      EXPECT_TRUE(r.guard_intact);
      EXPECT_EQ(r.output, Bytes(data.begin(), data.begin() + c.room));
    }
  }
}

TEST(DecoderMemoryMode, OutputThatExactlyFillsTheRoomIsComplete) {
  Bytes data = TextLike(40000, 8);
  MemoryResult r = InflateMemory(RawDeflate(data, 9), 40000);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.overflow, 0);
  EXPECT_EQ(r.output, data);
}

TEST(DecoderMemoryMode, ReadsNothingBeyondTheBlock) {
  // A stream cut short in memory ends with 1; the file-mode source stays untouched.
  Bytes stream = RawDeflate(TextLike(5000), 6);
  host_io::Reset(Bytes(100, 0x55));
  stream.resize(stream.size() / 2);
  MemoryResult r = InflateMemory(stream, 5000);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(host_io::source_position, 0u);
}

TEST(DecoderMemoryMode, LeavesNoUnreadInputBehind) {
  // Bytes after the final block stay unread; once the call is over no cursor into the
  // caller's block is left, and the next fetch goes to the file-mode source.
  Bytes stream = RawDeflate(TextLike(3000, 4), 6);
  stream.insert(stream.end(), 40, 0x77);
  for (bool cut : {false, true}) {
    SCOPED_TRACE(cut);
    Bytes input = cut ? Bytes(stream.begin(), stream.begin() + 100) : stream;
    MemoryResult r = InflateMemory(input, 3000);
    EXPECT_EQ(r.result, cut ? 1 : 0);
    EXPECT_EQ(ExtractionState.InputCount, 0);
    EXPECT_EQ(ExtractionState.InputCursor, nullptr);

    host_io::Reset(Bytes{0x42});
    ExtractionState.InputCursor = nullptr;  // as left by InflateInMemory
    ExtractionState.InputCount = 0;
    uint16_t byte = 0;
    EXPECT_EQ(NextInputByte(&byte), 8);
    EXPECT_EQ(byte, 0x42);
  }
}

}  // namespace
