#include "core/local_header.h"

#include "core/ansi_characters.h"
#include "core/archive_input.h"
#include "core/archive_walk.h"
#include "core/descriptor_reading.h"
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

// Reads the data descriptor after the member's data through. A writer that streams its
// output (bsdtar, Info-ZIP and Python's zipfile on a pipe) may leave the CRC-32 0 in the
// local header and write it only into the descriptor: it is taken from there, in either
// form, when the descriptor holds the same compressed size.
void ReadDescriptorAfterData(uint32_t storedCompressedSize, uint32_t storedCrc32) {
  DataDescriptorRecord descriptor;
  ReadDataDescriptor(storedCompressedSize, storedCrc32, kDataReadError, &descriptor);
  if (storedCrc32 == 0 && descriptor.CompressedSize == storedCompressedSize) MemberHeader.Crc32 = descriptor.Crc32;
}

// A member whose local header leaves its compressed size 0 for the data descriptor, as
// a streaming writer does: with no size its data cannot be found, so it is read only
// when it really is empty. Its descriptor then stands right after the name and extra
// field, holds a CRC-32 and sizes of 0, and a record follows it. Reads that descriptor
// through; 1 when the member is empty. A file's deflated data is never empty (an empty
// stream takes 2 bytes), nor is its encrypted data (it holds its 12-byte encryption
// header): such a file is refused without a look. A folder entry's data is never read,
// so its descriptor alone decides.
int IsEmptyByItsDescriptor(bool folderEntry) {
  if (!folderEntry && (MemberHeader.Method == kMethodDeflated || PasswordNeeded)) return 0;
  DataDescriptorRecord descriptor;
  ReadDataDescriptor(0, MemberHeader.Crc32, kDataReadError, &descriptor);
  if (descriptor.Crc32 != 0 || descriptor.CompressedSize != 0 || descriptor.UncompressedSize != 0) return 0;
  uint8_t dropped[4];
  uint32_t droppedCount = 0;
  return NextRecordFollows(dropped, &droppedCount, kDataReadError);
}

// A member that leaves its sizes to the data descriptor, file or folder, is refused
// before anything is made for it unless it is empty; true when it left them (its
// descriptor has then been read).
bool RefuseUnlessEmpty(bool folderEntry) {
  if (!DescriptorFollows || MemberHeader.CompressedSize != 0) return false;
  if (!IsEmptyByItsDescriptor(folderEntry)) FatalError(MessageText(kUnsupportedMethodMessage));
  return true;
}

void ExtractOrSkipFile() {
  const uint32_t storedCompressedSize = MemberHeader.CompressedSize;
  const uint32_t storedCrc32 = MemberHeader.Crc32;
  const bool sizesInDescriptor = RefuseUnlessEmpty(false);
  // Data that would run past the archive's end fails before anything is created; in
  // a spanned set the data may go on on the next disk.
  if (!SpannedSet && !ArchiveHolds(storedCompressedSize)) ReadError(kDataReadError);
  // A CRC-32 left 0 for the descriptor is known once the descriptor after the data has
  // been read; the data is checked then.
  const bool crcInDescriptor = DescriptorFollows && !sizesInDescriptor && storedCrc32 == 0;

  bool written = false;
  if (BuildTargetPath() && MakeFolderChain(kFileEntry) && ConfirmOverwrite()) {
    if (PasswordNeeded && !ReadEncryptionHeader())
      FatalError(MessageText(EnteredPassword != nullptr ? kWrongPasswordMessage : kNoPasswordMessage));
    ExtractMember();
    ForgetKeys();
    written = true;
    if (!crcInDescriptor) CheckMemberCrc();
  }
  // A member declined at the overwrite question is skipped whole, its encryption
  // header included; after a Deflate stream that ended early, its unread rest.
  SkipRestOfMember();
  if (DescriptorFollows && !sizesInDescriptor) ReadDescriptorAfterData(storedCompressedSize, storedCrc32);
  if (written && crcInDescriptor) CheckMemberCrc();
}

}  // namespace

void ProcessLocalHeader() {
  ReadRecordAcrossVolumes(&MemberHeader, sizeof MemberHeader, kHeaderReadError, kHeaderReadAgainError);
  PasswordNeeded = (MemberHeader.Flags & kEncryptedFlag) != 0 ? 1 : 0;
  DescriptorFollows = (MemberHeader.Flags & kDescriptorFlag) != 0 ? 1 : 0;
  if (MemberHeader.NameLength > kMaxNameLength) FatalError(MessageText(kNameTooLongMessage));
  ReadNameField(MemberHeader.NameLength, MemberPath);
  SkipOrFail(MemberHeader.ExtraLength, kHeaderReadError);
  CopyText(DisplayName, kNameBufferSize, MemberPath);
  if (!IsFolderEntry()) {
    ExtractOrSkipFile();
    return;
  }
  if (RefuseUnlessEmpty(true)) {
    MakeFolderChain(kFolderEntry);
    return;
  }
  // A folder has no data of its own; whatever a writer stored for it is skipped, on the
  // current volume. Data that runs past its end ends the run before the folder is made.
  const uint32_t storedCompressedSize = MemberHeader.CompressedSize;
  if (!ArchiveHolds(storedCompressedSize)) ReadError(kDataReadError);
  MakeFolderChain(kFolderEntry);
  SkipOrFail(storedCompressedSize, kDataReadError);
  MemberHeader.CompressedSize = 0;
  if (DescriptorFollows) ReadDescriptorAfterData(storedCompressedSize, MemberHeader.Crc32);
}
