#include "core/archive_walk.h"

#include "core/archive_input.h"
#include "core/extraction_state.h"
#include "core/little_endian.h"
#include "core/local_header.h"
#include "core/parameter_block.h"
#include "core/platform.h"
#include "core/record_signatures.h"
#include "core/spanned_volumes.h"
#include "core/walk_end.h"

namespace {

constexpr int kInvalidHeaderMessage = 31;  // "Invalid ZIP header.  Possible cause: file transfer error."
constexpr int kSeekErrorMessage = 37;      // "I/O error on file.  Possible cause: file transfer error."
constexpr int kDamagedArchiveMessage = 39; // "Zip file is damaged, truncated, or has been changed ..."
constexpr int kNameTooLongMessage = 50;    // "Zip file contains filenames longer than ..."

// Read-error codes.
constexpr int kNameReadError = 1;
constexpr int kDirectoryReadError = 6;
constexpr int kEndRecordReadError = 7;
constexpr int kSignatureReadError = 9;
constexpr int kSignatureReadAgainError = 8;  // on the next volume of a spanned set

constexpr uint32_t kDirectoryRecordSize = 42;

// A central directory record: its name is read, its extra field and comment are
// stepped over; nothing of it is used.
void SkipDirectoryRecord() {
  uint8_t record[kDirectoryRecordSize];
  ReadRecord(record, sizeof record, kDirectoryReadError);
  const uint16_t nameLength = Read16(record + 24);
  if (nameLength > kMaxNameLength) FatalError(MessageText(kNameTooLongMessage));
  ReadNameField(nameLength, MemberPath);
  SkipOrFail(static_cast<uint32_t>(Read16(record + 26)) + Read16(record + 28), kDirectoryReadError);
}

// The end record (or the digital signature record) whose signature has just been read:
// read, and its comment stepped over; nothing after it is read. In one piece it must be
// the end record that the program carries; ending anywhere else, the walk has read data
// as records, and the run ends with the text start-up shows for a damaged file.
void ReadEndRecord(bool digitalSignature) {
  uint8_t record[kEndRecordSize];
  ReadRecord(record, sizeof record, kEndRecordReadError);
  if (!SpannedSet && CarriedEndRecordOffset != 0) {
    const int32_t at = SeekArchive(0, kSeekFromCurrent) - static_cast<int32_t>(kSignatureSize + kEndRecordSize);
    if (at < 0 || !WalkEndsAtCarriedEnd(static_cast<uint32_t>(at), digitalSignature, record, CarriedEndRecordOffset))
      FatalError(MessageText(kDamagedArchiveMessage));
  }
  SkipForward(Read16(record + 16));
}

}  // namespace

void ReadNameField(uint16_t length, char* buffer) {
  ReadRecord(buffer, length, kNameReadError);
  buffer[length] = '\0';
}

void WalkArchive() {
  for (;;) {
    uint8_t signature[kSignatureSize];
    ReadRecordAcrossVolumes(signature, sizeof signature, kSignatureReadError, kSignatureReadAgainError);
    if (IsSignature(signature, LocalHeaderSignature)) {
      ProcessLocalHeader();
    } else if (IsSignature(signature, DataDescriptorSignature)) {
      // In a spanned set this is the spanning marker that opens disk 1.
      if (!SpannedSet) FatalError(MessageText(kInvalidHeaderMessage));
    } else if (IsSignature(signature, CentralHeaderSignature)) {
      // A spanned set ends at its central directory, which may lie on a disk of its own.
      if (SpannedSet) return;
      SkipDirectoryRecord();
    } else if (IsSignature(signature, EndRecordSignature) ||
               IsSignature(signature, DigitalSignatureSignature)) {
      ReadEndRecord(IsSignature(signature, DigitalSignatureSignature));
      return;
    } else if (!IsSignature(signature, SpanningMarkerSignature) && !SpannedSet) {
      FatalError(MessageText(kInvalidHeaderMessage));
    }
    // Anything else in a spanned set is passed over, 4 bytes at a time.
  }
}

void WalkArchiveFromStart() {
  if (SpannedSet) MountVolume(1, ExeVolumes);
  // .ZIP volumes hold nothing but the archive, which begins at their offset 0.
  if (SpannedSet && !ExeVolumes) {
    WalkArchive();
    return;
  }
  const uint32_t start = ParameterBlock.HeaderLength;
  const int32_t reached =
      start <= 0x7FFFFFFFu ? SeekArchive(static_cast<int32_t>(start), kSeekFromStart) : -1;
  if (reached < 0 || static_cast<uint32_t>(reached) != start) FatalError(MessageText(kSeekErrorMessage));
  WalkArchive();
}
