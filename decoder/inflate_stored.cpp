/*
 * Decodes a stored block: after byte alignment it reads the 16-bit length and checks its
 * complement, then copies that many bytes into the window, either straight from the input buffer
 * or one at a time, handing the window on whenever it fills. Returns 0 at the block's end, 1 on a
 * bad complement, exhausted data or a failed flush.
 */
#include "decoder/bit_input.h"
#include "decoder/inflate.h"
#include "decoder/window_copy.h"

int InflateStored() {
  BitInput bits;
  bits.Load();
  uint32_t position = DecoderState.WindowPosition;
  uint8_t* window = InflateWindow;

  bits.Drop(bits.count & 7);  // skip to the byte boundary
  uint32_t length, complement;
  // Need(16) only fetches the complement, so it can be compared with the length before it is
  // dropped.
  if (!bits.Read(16, &length) || !bits.Need(16)) {
    bits.HandBackInput();
    return 1;
  }
  complement = bits.buffer & 0xFFFF;
  if (complement != (length ^ 0xFFFF)) {
    bits.HandBackInput();
    return 1;
  }
  bits.Drop(16);

  while (length != 0) {
    uint32_t piece;
    if (bits.count == 0 && bits.overrunBits == 0 && bits.Held() != 0) {
      // Whole bytes straight from the input buffer: the same bytes, in the same order,
      // as one fetch per byte would take.
      piece = bits.Held();
      if (piece > length) piece = length;
      // Capped at the window end, so that position reaches exactly kWindowSize and the flush below
      // runs.
      if (piece > kWindowSize - position) piece = kWindowSize - position;
      CopyAhead(window + position, bits.cursor, piece);
      bits.cursor += piece;
    } else {
      if (!bits.Need(8)) {
        bits.HandBackInput();
        return 1;
      }
      window[position] = static_cast<uint8_t>(bits.buffer);
      bits.Drop(8);
      piece = 1;
    }
    position += piece;
    length -= piece;
    if (position == kWindowSize) {
      bits.HandBackInput();
      if (FlushWindow(kWindowSize)) return 1;
      bits.TakeInput();
      position = 0;
    }
  }
  bits.Store();
  DecoderState.WindowPosition = position;
  return 0;
}
