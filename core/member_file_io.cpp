// The file half of the byte source and the output sink: member data read from the
// archive (deciphered when the member is encrypted), output written to the member's file.
#include "core/crc32.h"
#include "core/extraction_state.h"
#include "core/member_data.h"
#include "core/platform.h"
#include "core/progress.h"
#include "core/traditional_decryption.h"
#include "core/write_check.h"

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

void FlushOutputToFile() {
  ExtractionStateRecord& s = ExtractionState;
  s.BytesDone += static_cast<uint32_t>(s.OutputCount);
  UpdateProgressDisplay();
  UpdateCrc(s.OutputBuffer, static_cast<uint32_t>(s.OutputCount));
  CheckWrite(WriteOutputFile(s.OutputBuffer, static_cast<uint32_t>(s.OutputCount)), 0);
  s.OutputCursor = s.OutputBuffer;
  s.OutputCount = 0;
}
