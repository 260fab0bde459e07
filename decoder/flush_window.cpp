/*
 * Hands the decoder window's first count bytes to the output buffer piece by piece, each piece
 * capped by the buffer's free room, and flushes the buffer whenever it fills; in memory mode it
 * stops at MemoryLimit instead.
 */
#include "core/extraction_state.h"
#include "core/member_data.h"
#include "decoder/decoder_state.h"
#include "decoder/inflate.h"
#include "decoder/window_copy.h"

int FlushWindow(uint32_t count) {
  ExtractionStateRecord& s = ExtractionState;
  // A whole-window flush marks the window as filled by this stream, so later distances may reach
  // anywhere in it.
  if (count == kWindowSize) DecoderState.WindowWrapped = 1;
  const uint8_t* source = InflateWindow;
  while (count != 0) {
    uint32_t piece = static_cast<uint32_t>(kIoBufferSize - s.OutputCount);
    if (count < piece) piece = count;
    if (s.MemoryMode) {
      // The caller's block ends at MemoryLimit: write what fits, then report the cut.
      uint32_t room = s.MemoryLimit > s.OutputCursor
                          ? static_cast<uint32_t>(s.MemoryLimit - s.OutputCursor)
                          : 0;
      if (piece > room) {
        CopyAhead(s.OutputCursor, source, room);
        s.OutputCursor += room;
        s.OutputCount += static_cast<int32_t>(room);
        s.MemoryOverflow = 1;
        // The partial buffer is not flushed here; the cut is reported through MemoryOverflow and
        // the result 1.
        return 1;
      }
    }
    CopyAhead(s.OutputCursor, source, piece);
    s.OutputCursor += piece;
    s.OutputCount += static_cast<int32_t>(piece);
    if (s.OutputCount == kIoBufferSize) FlushOutput();
    count -= piece;
    source += piece;
  }
  return 0;
}
