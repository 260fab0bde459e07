/*
 * Identifies the disk in the program's drive by its volume label and prompts until the wanted disk
 * is there, then opens that disk's volume file. Prompts are formatted into MessageScratch and the
 * drive comes from ProgramPath, so both must be set up before MountVolume runs.
 */
#include "core/spanned_volumes.h"

#include "core/platform.h"
#include "core/program_words.h"
#include "core/text_format.h"
#include "core/volume_label.h"
#include "core/volume_path.h"

int SpannedSet;
int ExeVolumes;
uint16_t CurrentVolume = 1;

namespace {

constexpr int kWrongDiskMessage = 1;  // "Please insert disk %d in drive %s."
constexpr int kNoDiskMessage = 4;     // "The disk in the drive appears to be\nmissing ... %d."
constexpr int32_t kNoDisk = -1;

}  // namespace

int32_t VolumeNumber(const char* driveName) {
  // The root, not the bare drive name: "A:" names the drive's current folder.
  const char root[4] = {driveName[0], driveName[1], '\\', '\0'};
  char label[kVolumeLabelSize];
  if (!ReadVolumeLabel(root, label, sizeof label)) return kNoDisk;
  // Forces a terminator in case the label read filled the whole buffer.
  label[kVolumeLabelSize - 1] = '\0';
  return LabelVolumeNumber(label);
}

int MountVolume(uint16_t wanted, int exe) {
  CloseArchive();
  const char drive[3] = {ProgramPath[0], ':', '\0'};
  int32_t number = VolumeNumber(drive);
  for (;;) {
    while (number == kNoDisk) {
      FormatText(MessageScratch, kMessageScratchSize, MessageText(kNoDiskMessage), wanted);
      const int answer = AskAbortRetryIgnore(MessageScratch);
      if (answer == kAnswerIgnore) {
        // Ignore accepts the disk as the wanted one, so the check below passes without another
        // label read.
        number = wanted;
      } else if (answer == kAnswerRetry) {
        number = VolumeNumber(drive);
      } else {
        AbortExtraction();
      }
    }
    CurrentVolume = static_cast<uint16_t>(number);
    if (CurrentVolume == wanted) break;
    FormatText(MessageScratch, kMessageScratchSize, MessageText(kWrongDiskMessage), wanted, drive);
    if (!AskOkCancel(MessageScratch)) AbortExtraction();
    // After OK the label is read again; an empty drive sends the loop back to the no-disk prompt.
    number = VolumeNumber(drive);
  }

  char path[kVolumePathSize];
  if (!FormVolumePath(path, sizeof path, ProgramPath, exe) || !OpenArchive(path)) HeaderCorrupt();
  return 0;
}
