#include "core/member_data.h"

#include "core/crc32.h"
#include "core/extraction_state.h"
#include "core/platform.h"
#include "core/progress.h"
#include "core/traditional_decryption.h"
#include "core/write_check.h"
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

int FillInput() {
  ExtractionStateRecord& s = ExtractionState;
  const uint32_t left = MemberHeader.CompressedSize;
  if (left == 0) {
    s.InputCount = 0;
    return 0;
  }
  const uint32_t wanted = left < kIoBufferSize ? left : kIoBufferSize;
  const int32_t got = ReadArchive(s.InputBuffer, wanted);
  if (got < 0 || static_cast<uint32_t>(got) != wanted) ReadError(2);
  MemberHeader.CompressedSize = left - wanted;
  // The keys carry on from the encryption header and from the previous piece.
  if (PasswordNeeded) DecryptBytes(s.InputBuffer, wanted);
  s.InputCursor = s.InputBuffer;
  // NextInputByte hands out the first byte at once.
  s.InputCount = got - 1;
  return got;
}

void FlushOutput() {
  ExtractionStateRecord& s = ExtractionState;
  if (s.MemoryMode) {
    // The cursor stays where it is, so memory-mode output is contiguous.
    s.OutputCount = 0;
    return;
  }
  s.BytesDone += static_cast<uint32_t>(s.OutputCount);
  UpdateProgressDisplay();
  UpdateCrc(s.OutputBuffer, static_cast<uint32_t>(s.OutputCount));
  CheckWrite(WriteOutputFile(s.OutputBuffer, static_cast<uint32_t>(s.OutputCount)), 0);
  s.OutputCursor = s.OutputBuffer;
  s.OutputCount = 0;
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
