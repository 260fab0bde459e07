#include "core/member_extraction.h"

#include "core/crc32.h"
#include "core/dos_time.h"
#include "core/extraction_state.h"
#include "core/member_data.h"
#include "core/memory_helpers.h"
#include "core/platform.h"
#include "core/program_words.h"
#include "core/text_format.h"
#include "core/write_check.h"
#include "decoder/inflate.h"

namespace {

constexpr int kCannotCreateFileMessage = 28;  // "Can't create output file: %s"
constexpr int kUnsupportedMethodMessage = 29; // "Unsupported compression method"
constexpr int kBadCrcMessage = 30;            // "ZIP damaged: file %s: Bad CRC %08lx (should be %08lx). ..."

// Copies a stored member's bytes to the output buffer, flushing it whenever it
// fills. After each byte from the source, the rest of the input piece moves as one
// block: the same bytes and the same flushes as one byte at a time.
void CopyStoredMember() {
  ExtractionStateRecord& s = ExtractionState;
  uint16_t byte = 0;
  while (NextInputByte(&byte) != 0) {
    *s.OutputCursor++ = static_cast<uint8_t>(byte);
    if (++s.OutputCount == kIoBufferSize) FlushOutput();
    uint32_t block = static_cast<uint32_t>(kIoBufferSize - s.OutputCount);
    if (block > static_cast<uint32_t>(s.InputCount)) block = static_cast<uint32_t>(s.InputCount);
    CopyBytes(s.OutputCursor, s.InputCursor, block);
    s.OutputCursor += block;
    s.InputCursor += block;
    s.InputCount -= static_cast<int32_t>(block);
    s.OutputCount += static_cast<int32_t>(block);
    if (s.OutputCount == kIoBufferSize) FlushOutput();
  }
}

}  // namespace

void StampOutputFile() {
  const uint16_t date = ClampDosDate(MemberHeader.DosDate);
  const uint16_t time = ClampDosTime(MemberHeader.DosTime);
  // 30 February has no file time: the file keeps the times it has.
  if (DosDateIsReal(date)) SetOutputFileTimes(date, time);
}

void ExtractMember() {
  ExtractionStateRecord& s = ExtractionState;
  s.CrcRegister = 0xFFFFFFFFu;
  s.InputCount = 0;
  s.MemberDataMissing = 0;
  s.OutputCount = 0;
  s.OutputCursor = s.OutputBuffer;

  CopyText(DisplayName, kNameBufferSize, MemberPath);
  if (!CreateOutputFile(DisplayName)) {
    FormatText(MessageScratch, kMessageScratchSize, MessageText(kCannotCreateFileMessage), DisplayName);
    FatalError(MessageScratch);
  }
  // A broken stream shows up as a CRC-32 mismatch below, so the decoder's result
  // is not looked at.
  if (MemberHeader.CompressedSize != 0) {
    if (MemberHeader.Method == kMethodStored) {
      ShowUnzippingStatus();
      CopyStoredMember();
    } else if (MemberHeader.Method == kMethodDeflated) {
      ShowUnzippingStatus();
      Inflate();
    } else {
      FatalError(MessageText(kUnsupportedMethodMessage));
    }
  }
  ++s.FilesExtracted;

  // The last partial buffer: written directly, not counted for the meter. Either way
  // the queue is drained after the member's last write.
  if (s.OutputCount > 0) {
    UpdateCrc(s.OutputBuffer, static_cast<uint32_t>(s.OutputCount));
    CheckWrite(WriteOutputFile(s.OutputBuffer, static_cast<uint32_t>(s.OutputCount)), 1);
  } else {
    DrainAfterMembersLastWrite();
  }
  // After the last write, so that no write changes the times again.
  StampOutputFile();
  CloseOutputFile();

  s.CrcRegister = ~s.CrcRegister;
}

void CheckMemberCrc() {
  const uint32_t crc = ExtractionState.CrcRegister;
  if (crc != MemberHeader.Crc32) {
    FormatText(MessageScratch, kMessageScratchSize, MessageText(kBadCrcMessage), DisplayName, crc,
               MemberHeader.Crc32);
    FatalError(MessageScratch);
  }
}
