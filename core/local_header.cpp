#include "core/local_header.h"

#include "core/ansi_characters.h"
#include "core/archive_input.h"
#include "core/archive_walk.h"
#include "core/data_descriptor.h"
#include "core/extraction_state.h"
#include "core/member_data.h"
#include "core/member_extraction.h"
#include "core/overwrite.h"
#include "core/platform.h"
#include "core/spanned_volumes.h"
#include "core/target_path.h"
#include "core/text_format.h"
#include "core/traditional_decryption.h"

namespace {

constexpr uint16_t kEncryptedFlag = 0x1;
constexpr uint16_t kDescriptorFlag = 0x8;

constexpr int kNoPasswordMessage = 5;         // "No password specified"
constexpr int kWrongPasswordMessage = 6;      // "Incorrect password specified"
constexpr int kUnsupportedMethodMessage = 29; // "Unsupported compression method"
constexpr int kNameTooLongMessage = 50;       // "Zip file contains filenames longer than ..."

// Read-error codes: the local header, the local header read again from the next
// volume of a spanned set, and member data.
constexpr int kHeaderReadError = 4;
constexpr int kHeaderReadAgainError = 3;
constexpr int kDataReadError = 2;

// A name whose last stored character is a slash names a folder; an empty name does
// not. The stored bytes are stepped by character (a NUL inside them as one byte), so
// a double-byte character whose second byte is 0x5C ends a file's name.
bool IsFolderEntry() {
  const char* const end = MemberPath + MemberHeader.NameLength;
  const char* last = nullptr;
  for (const char* c = MemberPath; c < end; c = *c != '\0' ? NextCharacter(c) : c + 1) last = c;
  return last != nullptr && end - last == 1 && IsSeparatorCharacter(last);
}

// The data descriptor after a member's data, read through: 12 bytes or, with its
// signature, 16 (see DescriptorLength). In a spanned set a disk may end inside it or
// right before it (the data filled the disk): its rest begins the next disk, whose
// prompt comes first, and may go on over more. Left there, those bytes would be read
// as record signatures: a CRC-32 that reads "PK\1\2" would end the walk and leave
// every later member out. A disk that holds none of the rest where it begins ends the
// run with the read error.
void ReadPastDescriptor(uint32_t storedCompressedSize, uint32_t storedCrc32) {
  uint8_t descriptor[kDescriptorJudgedSize];
  ReadAcrossDisks(descriptor, sizeof descriptor, kDataReadError);
  const uint32_t rest = DescriptorLength(descriptor, storedCompressedSize, storedCrc32) - kDescriptorJudgedSize;
  if (rest > 0) ReadAcrossDisks(descriptor, rest, kDataReadError);
}

// Steps over what is left of the member's data, so the walk stands at what follows;
// in a spanned set the data may go on over the next volumes.
void SkipRestOfMember() {
  if (SpannedSet) {
    while (SkipMemberData() != 0) {
    }
  } else {
    SkipOrFail(MemberHeader.CompressedSize, kDataReadError);
  }
  MemberHeader.CompressedSize = 0;
}

// A writer that streams its output (bsdtar, for one) may fill in a member's sizes but
// leave its CRC-32 at 0 in the local header, writing it only into the data
// descriptor after the data. With the sizes known, that descriptor is found where they
// say and its CRC-32 is taken, in either form, when it holds the same compressed size.
// A spanned set's descriptor may stand on another disk; there the local header's
// CRC-32 stands.
void TakeCrcFromDescriptor() {
  if (!DescriptorFollows || MemberHeader.Crc32 != 0 || SpannedSet) return;
  uint8_t descriptor[kDescriptorJudgedSize];
  if (!PeekAhead(MemberHeader.CompressedSize, descriptor, sizeof descriptor)) return;
  const uint32_t length = DescriptorLength(descriptor, MemberHeader.CompressedSize, 0);
  if (DescriptorCompressedSize(descriptor, length) != MemberHeader.CompressedSize) return;
  MemberHeader.Crc32 = DescriptorCrc32(descriptor, length);
}

void ExtractOrSkipFile() {
  // A deflated member written by a streaming writer has its sizes only in the data
  // descriptor that follows it; without a size its data cannot be found.
  if (MemberHeader.Method == kMethodDeflated && DescriptorFollows &&
      MemberHeader.CompressedSize == 0)
    FatalError(MessageText(kUnsupportedMethodMessage));
  // Data that would run past the archive's end fails before anything is created; in
  // a spanned set the data may go on on the next disk.
  if (!SpannedSet && !ArchiveHolds(MemberHeader.CompressedSize)) ReadError(kDataReadError);
  TakeCrcFromDescriptor();

  if (BuildTargetPath() && MakeFolderChain(kFileEntry) && ConfirmOverwrite()) {
    if (PasswordNeeded && !ReadEncryptionHeader())
      FatalError(MessageText(EnteredPassword != nullptr ? kWrongPasswordMessage : kNoPasswordMessage));
    ExtractMember();
    ForgetKeys();
  }
  // A member declined at the overwrite question is skipped whole, its encryption
  // header included; after a Deflate stream that ended early, its unread rest.
  SkipRestOfMember();
}

}  // namespace

void ProcessLocalHeader() {
  ReadRecordAcrossVolumes(&MemberHeader, sizeof MemberHeader, kHeaderReadError, kHeaderReadAgainError);
  // The data descriptor is judged by the sizes and CRC-32 as stored; the run changes both.
  const uint32_t storedCompressedSize = MemberHeader.CompressedSize;
  const uint32_t storedCrc32 = MemberHeader.Crc32;
  PasswordNeeded = (MemberHeader.Flags & kEncryptedFlag) != 0 ? 1 : 0;
  DescriptorFollows = (MemberHeader.Flags & kDescriptorFlag) != 0 ? 1 : 0;
  if (MemberHeader.NameLength > kMaxNameLength) FatalError(MessageText(kNameTooLongMessage));
  ReadNameField(MemberHeader.NameLength, MemberPath);
  SkipOrFail(MemberHeader.ExtraLength, kHeaderReadError);
  CopyText(DisplayName, kNameBufferSize, MemberPath);

  if (IsFolderEntry()) {
    // A folder has no data of its own; whatever a writer stored for it is skipped, on
    // the current volume. Data that runs past its end ends the run before the folder is
    // made.
    if (!ArchiveHolds(MemberHeader.CompressedSize)) ReadError(kDataReadError);
    MakeFolderChain(kFolderEntry);
    SkipOrFail(MemberHeader.CompressedSize, kDataReadError);
    MemberHeader.CompressedSize = 0;
  } else {
    ExtractOrSkipFile();
  }
  if (DescriptorFollows) ReadPastDescriptor(storedCompressedSize, storedCrc32);
}
