// The decoder's own state for the stream being decoded, and the bit-input rule
// that every block operation takes its bits by.
#pragma once
#include <stdint.h>

#include "core/extraction_state.h"
#include "core/member_data.h"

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

// Fetches one byte by the decoder's rule: a fetch beyond the end of the data counts
// a missing byte and repeats the last byte delivered (an overrun byte).
inline uint32_t FetchInputByte() {
  ExtractionStateRecord& s = ExtractionState;
  if (s.InputCount > 0) {
    --s.InputCount;
    DecoderState.LastInputByte = *s.InputCursor++;
  } else if (NextInputByte(&DecoderState.LastInputByte) == 0) {
    ++DecoderState.MissingByteCount;
  }
  return DecoderState.LastInputByte;
}

// Working copies of the bit buffer and bit count for one block operation.
struct BitReader {
  uint32_t buffer;
  uint32_t count;

  void Load() {
    buffer = DecoderState.BitBuffer;
    count = DecoderState.BitCount;
  }
  void Store() const {
    DecoderState.BitBuffer = buffer;
    DecoderState.BitCount = count;
  }
  // Makes sure n bits are held; false when bits beyond the end of the data have
  // already been consumed, which ends the calling block operation with result 1.
  bool Need(uint32_t n) {
    if (count < 8 * DecoderState.MissingByteCount) return false;
    while (count < n) {
      buffer |= FetchInputByte() << count;
      count += 8;
    }
    return true;
  }
  void Drop(uint32_t n) {
    buffer >>= n;
    count -= n;
  }
  // Need n bits, take their value, drop them.
  bool Read(uint32_t n, uint32_t* value) {
    if (!Need(n)) return false;
    *value = buffer & BitMask[n];
    Drop(n);
    return true;
  }
};

// Hands the first count bytes of InflateWindow (0 to 32768) to the output buffer,
// in pieces that end where the buffer fills, calling FlushOutput at each full
// buffer. Returns 1 when memory-mode output would pass the caller's room (the bytes
// that fit are written, MemoryOverflow is set), else 0.
int FlushWindow(uint32_t count);

// Copies one stored block (its 3 header bits already dropped) into the window.
// 0: copied; 1: NLEN does not match LEN, the data ran out, or output overflowed.
int InflateStored();
