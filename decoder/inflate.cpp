/*
 * Decodes one Deflate stream: the per-stream state is reset (LastInputByte is kept), blocks are
 * decoded until the final one, then the bytes still in the window are flushed.
 */
#include "decoder/inflate.h"

#include "decoder/decoder_state.h"
#include "decoder/inflate_blocks.h"

uint8_t* InflateWindow;

int Inflate() {
  DecoderState.WindowPosition = 0;
  DecoderState.BitBuffer = 0;
  DecoderState.BitCount = 0;
  DecoderState.MissingByteCount = 0;
  DecoderState.WindowWrapped = 0;
  int last = 0;
  do {
    int result = InflateBlock(&last);
    if (result != 0) return result;
  } while (last == 0);
  // The final block consumed bits beyond the end of the data.
  if (DecoderState.BitCount < 8 * DecoderState.MissingByteCount) return 1;
  if (FlushWindow(DecoderState.WindowPosition)) return 1;
  return 0;
}
