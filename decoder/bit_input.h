// The bit-input rule by which every block operation takes its bits, written once.
// A block operation works on a BitInput: working copies of the bit buffer and bit
// count, and the input cursor held in registers. Need(n) fetches whole bytes while
// fewer than n bits are held, and only then; a fetch beyond the end of the data counts
// a missing byte and repeats the last byte delivered (an overrun byte). Once bits
// beyond the end have been consumed, Need answers false and the operation ends with 1.
#pragma once
#include <stdint.h>

#include "core/extraction_state.h"
#include "decoder/decoder_state.h"

#define DECODER_INLINE inline __attribute__((always_inline))

// Fetches one byte through NextInputByte into the last input byte, counting a missing
// byte when it delivers none, and returns the last input byte.
uint32_t FetchSourceByte();

struct BitInput {
  uint32_t buffer;
  uint32_t count;
  const uint8_t* cursor;  // the next byte of the input buffer
  const uint8_t* end;     // the end of the bytes the input buffer holds
  uint32_t overrunBits;   // 8 x the missing-byte count: fewer bits held means overrun consumed

  // Takes the working copies from the decoder state and the input cursor.
  DECODER_INLINE void Load() {
    buffer = DecoderState.BitBuffer;
    count = DecoderState.BitCount;
    overrunBits = 8 * DecoderState.MissingByteCount;
    TakeInput();
  }
  // Stores the bit buffer and count back (the operation succeeded) and hands the input back.
  DECODER_INLINE void Store() {
    DecoderState.BitBuffer = buffer;
    DecoderState.BitCount = count;
    HandBackInput();
  }

  // The input cursor goes back to ExtractionState before other code may look at it,
  // and whatever was fetched through it, successful or not, stays fetched.
  DECODER_INLINE void HandBackInput() {
    ExtractionStateRecord& s = ExtractionState;
    if (cursor != s.InputCursor) DecoderState.LastInputByte = cursor[-1];
    s.InputCursor = cursor;
    s.InputCount = static_cast<int32_t>(end - cursor);
  }
  DECODER_INLINE void TakeInput() {
    cursor = ExtractionState.InputCursor;
    end = cursor + ExtractionState.InputCount;
  }

  // Bytes the input buffer holds from the cursor on.
  DECODER_INLINE uint32_t Held() const { return static_cast<uint32_t>(end - cursor); }

  // Need n bits (0 to 16). kAhead: the caller has made sure that no byte is missing
  // and that the input buffer holds every byte this step can fetch, so neither is
  // tested here.
  template <bool kAhead = false>
  DECODER_INLINE bool Need(uint32_t n) {
    if (kAhead) {
      // n is at most 16, so at most two bytes are due.
      if (count < n) {
        buffer |= static_cast<uint32_t>(*cursor++) << count;
        count += 8;
        if (count < n) {
          buffer |= static_cast<uint32_t>(*cursor++) << count;
          count += 8;
        }
      }
      return true;
    }
    if (count < overrunBits) return false;
    while (count < n) {
      uint32_t byte = cursor != end ? *cursor++ : FetchFromSource();
      buffer |= byte << count;
      count += 8;
    }
    return true;
  }
  DECODER_INLINE void Drop(uint32_t n) {
    buffer >>= n;
    count -= n;
  }
  // Need n bits, take their value, drop them.
  template <bool kAhead = false>
  DECODER_INLINE bool Read(uint32_t n, uint32_t* value) {
    if (!Need<kAhead>(n)) return false;
    *value = buffer & BitMask[n];
    Drop(n);
    return true;
  }

  // One fetch through NextInputByte, once the input buffer is used up: refills it, or
  // counts a missing byte and repeats the last byte delivered. The working copies stay
  // in registers: only the input cursor passes through ExtractionState.
  DECODER_INLINE uint32_t FetchFromSource() {
    HandBackInput();
    uint32_t byte = FetchSourceByte();
    TakeInput();
    overrunBits = 8 * DecoderState.MissingByteCount;
    return byte;
  }
};
