#include "core/member_data.h"

#include "core/extraction_state.h"
#include "decoder/inflate.h"

int NextInputByte(uint16_t* out) {
  ExtractionStateRecord& s = ExtractionState;
  if (s.InputCount > 0) {
    --s.InputCount;
  } else {
    // A memory block that is used up ends the stream; it never falls back to the archive.
    if (s.MemoryMode) return 0;
    if (FillInput() == 0) return 0;
  }
  *out = *s.InputCursor++;
  return 8;
}

void FlushOutput() {
  if (ExtractionState.MemoryMode) {
    // The cursor stays where it is, so memory-mode output is contiguous.
    ExtractionState.OutputCount = 0;
    return;
  }
  FlushOutputToFile();
}

int InflateInMemory(const uint8_t* source, uint32_t length, uint8_t* destination, uint32_t room,
                    uint32_t* produced) {
  ExtractionStateRecord& s = ExtractionState;
  s.InputCursor = source;
  s.InputCount = static_cast<int32_t>(length);
  s.OutputCursor = destination;
  s.OutputCount = 0;
  s.MemoryLimit = destination + room;
  s.MemoryOverflow = 0;
  s.MemoryMode = 1;
  int result = Inflate();
  s.MemoryMode = 0;
  if (s.MemoryOverflow && result == 0) result = 1;
  *produced = static_cast<uint32_t>(s.OutputCursor - destination);
  s.MemoryLimit = nullptr;
  s.OutputCount = 0;
  // Nothing of the caller's block stays behind as unread input: a later fetch refills
  // from the archive instead of reading through a cursor into memory that may be gone.
  s.InputCursor = nullptr;
  s.InputCount = 0;
  return result;
}
