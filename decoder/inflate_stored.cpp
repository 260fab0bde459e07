#include "core/extraction_state.h"
#include "core/memory_helpers.h"
#include "decoder/decoder_state.h"
#include "decoder/inflate.h"

int InflateStored() {
  BitReader bits;
  bits.Load();
  uint32_t position = DecoderState.WindowPosition;
  uint8_t* window = InflateWindow;

  bits.Drop(bits.count & 7);  // skip to the byte boundary
  uint32_t length, complement;
  if (!bits.Read(16, &length)) return 1;
  if (!bits.Need(16)) return 1;
  complement = bits.buffer & 0xFFFF;
  if (complement != (length ^ 0xFFFF)) return 1;
  bits.Drop(16);

  ExtractionStateRecord& s = ExtractionState;
  while (length != 0) {
    uint32_t piece = 0;
    if (bits.count == 0 && s.InputCount > 0 && DecoderState.MissingByteCount == 0) {
      // Whole bytes straight from the input buffer: the same bytes, in the same
      // order, as one fetch per byte would take.
      piece = static_cast<uint32_t>(s.InputCount);
      if (piece > length) piece = length;
      if (piece > kWindowSize - position) piece = kWindowSize - position;
      CopyBytes(window + position, s.InputCursor, piece);
      s.InputCursor += piece;
      s.InputCount -= static_cast<int32_t>(piece);
      DecoderState.LastInputByte = s.InputCursor[-1];
    } else {
      if (!bits.Need(8)) return 1;
      window[position] = static_cast<uint8_t>(bits.buffer);
      bits.Drop(8);
      piece = 1;
    }
    position += piece;
    length -= piece;
    if (position == kWindowSize) {
      if (FlushWindow(kWindowSize)) return 1;
      position = 0;
    }
  }
  bits.Store();
  DecoderState.WindowPosition = position;
  return 0;
}
