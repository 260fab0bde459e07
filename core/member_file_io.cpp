// The file half of the byte source and the output sink: member data read from the
// archive (crossing to the next volume of a spanned set, deciphered when the member is
// encrypted), output written to the member's file.
#include "core/archive_input.h"
#include "core/crc32.h"
#include "core/extraction_state.h"
#include "core/member_data.h"
#include "core/platform.h"
#include "core/progress.h"
#include "core/spanned_volumes.h"
#include "core/traditional_decryption.h"
#include "core/write_check.h"

namespace {

constexpr int kDataReadError = 2;

}  // namespace

int FillInput() {
  ExtractionStateRecord& s = ExtractionState;
  const uint32_t left = MemberHeader.CompressedSize;
  if (left == 0 || s.MemberDataMissing) {
    s.InputCount = 0;
    return 0;
  }
  const uint32_t wanted = left < kIoBufferSize ? left : kIoBufferSize;
  int32_t got = ReadArchive(s.InputBuffer, wanted);
  if (got < 0 || (!SpannedSet && static_cast<uint32_t>(got) != wanted)) ReadError(kDataReadError);
  if (got == 0 && SeekArchive(0, kSeekFromCurrent) == 0) {
    // A disk that holds none of the member's data where it begins: asking for yet
    // another disk at each further byte would not find the data either.
    s.MemberDataMissing = 1;
  } else if (static_cast<uint32_t>(got) < wanted) {
    // The volume has ended: what it held is this piece, the rest follows on the next.
    MountVolume(static_cast<uint16_t>(CurrentVolume + 1), ExeVolumes);
    if (got == 0) {
      got = ReadArchive(s.InputBuffer, wanted);
      if (got < 0) ReadError(kDataReadError);
      if (got == 0) s.MemberDataMissing = 1;
    }
  }
  MemberHeader.CompressedSize = left - static_cast<uint32_t>(got);
  // The keys carry on from the encryption header and from the previous piece.
  if (PasswordNeeded) DecryptBytes(s.InputBuffer, static_cast<uint32_t>(got));
  s.InputCursor = s.InputBuffer;
  if (got == 0) {
    s.InputCount = 0;
    return 0;
  }
  // NextInputByte hands out the first byte at once.
  s.InputCount = got - 1;
  return got;
}

uint32_t SkipMemberData() {
  const uint32_t left = MemberHeader.CompressedSize;
  if (left == 0) return 0;
  uint32_t step = SkipWithinFile(left, kDataReadError);
  if (step < left) {
    MountVolume(static_cast<uint16_t>(CurrentVolume + 1), ExeVolumes);
    if (step == 0) step = SkipWithinFile(left, kDataReadError);
  }
  MemberHeader.CompressedSize = left - step;
  return step;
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
