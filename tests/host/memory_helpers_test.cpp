// The byte-block helpers: CopyBytes gives what a byte-at-a-time ascending copy gives,
// for every length and every overlap.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/memory_helpers.h"

namespace {

// Offsets from -9 to 9 put the destination before, on or after the source at 20. Counts up to 23
// make the ranges overlap. The expected bytes come from an ascending loop, so a forward overlap
// repeats the first `offset` bytes as a pattern: offset 2, count 6 copies bytes 20,21,20,21,20,21.
TEST(CopyBytes, SameAsAscendingByteCopyForEveryOverlap) {
  for (int offset = -9; offset <= 9; ++offset) {
    for (uint32_t count = 0; count <= 23; ++count) {
      std::vector<uint8_t> expected(64), seen(64);
      for (size_t i = 0; i < 64; ++i) expected[i] = seen[i] = static_cast<uint8_t>(i * 13 + 1);
      const size_t from = 20;
      const size_t to = static_cast<size_t>(20 + offset);
      for (uint32_t i = 0; i < count; ++i) expected[to + i] = expected[from + i];
      // CopyBytes must also return the destination pointer.
      EXPECT_EQ(CopyBytes(seen.data() + to, seen.data() + from, count), seen.data() + to);
      EXPECT_EQ(seen, expected) << "offset " << offset << " count " << count;
    }
  }
}

// A count of 0 compares nothing, and a difference past the count is ignored.
TEST(BytesDiffer, ZeroCountIsEqualAndTheFirstDifferenceCounts) {
  EXPECT_EQ(BytesDiffer("abc", "xyz", 0), 0);
  EXPECT_EQ(BytesDiffer("abc", "abc", 3), 0);
  EXPECT_EQ(BytesDiffer("abc", "abC", 3), 1);
  EXPECT_EQ(BytesDiffer("abc", "abC", 2), 0);
}

}  // namespace
