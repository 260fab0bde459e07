// The decoder's own state for the stream being decoded, the bit masks, and the two
// operations that move bytes without codes: the window flush and stored blocks.
#pragma once
#include <stdint.h>

struct DecoderStateRecord {
  uint32_t BitBuffer;         // fetched bits not yet used; the next bit is bit 0
  uint32_t BitCount;          // valid bits in BitBuffer, never more than 23
  uint32_t WindowPosition;    // where the next output byte goes in InflateWindow
  uint16_t LastInputByte;     // the last byte NextInputByte delivered; kept across streams
  uint32_t MissingByteCount;  // fetches of this stream that found the data exhausted
  // 1 once this stream has filled the window at least once: until then only the
  // WindowPosition bytes before the position belong to this stream, and a distance
  // reaching further back would copy what an earlier stream left in the window.
  uint32_t WindowWrapped;
};

extern DecoderStateRecord DecoderState;

// BitMask[n] = 2^n - 1 for n = 0 to 16.
extern const uint16_t BitMask[17];

// Hands the first count bytes of InflateWindow (0 to 32768) to the output buffer,
// in pieces that end where the buffer fills, calling FlushOutput at each full
// buffer. Returns 1 when memory-mode output would pass the caller's room (the bytes
// that fit are written, MemoryOverflow is set), else 0.
int FlushWindow(uint32_t count);

// Copies one stored block (its 3 header bits already dropped) into the window.
// 0: copied; 1: NLEN does not match LEN, the data ran out, or output overflowed.
int InflateStored();
