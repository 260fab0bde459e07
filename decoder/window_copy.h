// Byte copies of the decoder, a machine word at a time where that gives the same bytes
// as copying one byte after the other. Built freestanding, as in the stub, they call no
// library routine: the stub's own memcpy and memset are plain byte loops.
#pragma once
#include <stdint.h>

#include "decoder/bit_input.h"

namespace window_copy {

typedef uintptr_t Word;
constexpr uint32_t kWordSize = sizeof(Word);

DECODER_INLINE void CopyWord(uint8_t* to, const uint8_t* from) {
  Word word;
  __builtin_memcpy(&word, from, kWordSize);
  __builtin_memcpy(to, &word, kWordSize);
}

}  // namespace window_copy

// Copies count bytes between blocks that do not overlap, or whose source lies ahead of
// the destination.
DECODER_INLINE void CopyAhead(uint8_t* to, const uint8_t* from, uint32_t count) {
  using namespace window_copy;
#if __STDC_HOSTED__
  // A hosted build has the C library's memmove, which is faster than any loop here.
  __builtin_memmove(to, from, count);
  count = 0;
#else
  while (count >= 4 * kWordSize) {
    CopyWord(to, from);
    CopyWord(to + kWordSize, from + kWordSize);
    CopyWord(to + 2 * kWordSize, from + 2 * kWordSize);
    CopyWord(to + 3 * kWordSize, from + 3 * kWordSize);
    to += 4 * kWordSize;
    from += 4 * kWordSize;
    count -= 4 * kWordSize;
  }
  while (count >= kWordSize) {
    CopyWord(to, from);
    to += kWordSize;
    from += kWordSize;
    count -= kWordSize;
  }
#endif
  while (count != 0) {
    *to++ = *from++;
    --count;
  }
}

// Copies count bytes forward, with the result of copying one byte after the other: a
// source fewer than count bytes behind the destination repeats the bytes just written.
DECODER_INLINE void CopyMatch(uint8_t* to, const uint8_t* from, uint32_t count) {
  using namespace window_copy;
  const uint32_t distance = static_cast<uint32_t>(to - from);
  if (from > to) {
    // The source lies ahead (it wrapped round the window end): nothing it reads has been
    // written by this copy yet, so whole words go forward, and the last bytes one by one.
    while (count >= kWordSize) {
      CopyWord(to, from);
      to += kWordSize;
      from += kWordSize;
      count -= kWordSize;
    }
  } else if (distance >= kWordSize) {
    // Each word read lies wholly before the bytes this copy still has to write. The
    // last word ends exactly at count and rewrites a few bytes with the values they
    // already hold.
    if (count >= kWordSize) {
      uint32_t done = 0;
      do {
        CopyWord(to + done, from + done);
        done += kWordSize;
      } while (done + kWordSize <= count);
      if (done != count) CopyWord(to + count - kWordSize, from + count - kWordSize);
      return;
    }
    if (kWordSize > 4 && count >= 4) {
      uint32_t head, tail;
      __builtin_memcpy(&head, from, 4);
      __builtin_memcpy(&tail, from + count - 4, 4);
      __builtin_memcpy(to, &head, 4);
      __builtin_memcpy(to + count - 4, &tail, 4);
      return;
    }
  } else if (distance == 1) {
    // A run of one byte, written a word at a time.
    Word pattern = static_cast<Word>(*from) * (~static_cast<Word>(0) / 0xFF);
    while (count >= kWordSize) {
      __builtin_memcpy(to, &pattern, kWordSize);
      to += kWordSize;
      count -= kWordSize;
    }
    from = to - 1;
  } else if (distance == 0) {
    return;  // a distance of 32768: every byte lands on itself
  }
  // One byte after the other, three at a time: copies are at least 3 bytes long.
  while (count >= 3) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
    to += 3;
    from += 3;
    count -= 3;
  }
  while (count != 0) {
    *to++ = *from++;
    --count;
  }
}

// The longest copy that CopyShortMatch makes, and the distance it needs at least.
constexpr uint32_t kShortMatch = 16;

// Copies count bytes (3 to kShortMatch) from at least kShortMatch bytes behind, without
// a test of count: it writes kShortMatch bytes and then puts the bytes after the copy
// back as they were. The window must hold kShortMatch bytes after the copy.
DECODER_INLINE void CopyShortMatch(uint8_t* to, const uint8_t* from, uint32_t count) {
  uint8_t after[kShortMatch], bytes[kShortMatch];
  __builtin_memcpy(after, to + count, kShortMatch);
  __builtin_memcpy(bytes, from, kShortMatch);
  __builtin_memcpy(to, bytes, kShortMatch);
  __builtin_memcpy(to + count, after, kShortMatch);
}
