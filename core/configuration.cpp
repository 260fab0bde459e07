/*
 * Inflates the configuration block into a zero-filled work buffer, splits it into eight
 * NUL-terminated strings and copies the kept ones into the caller's buffers. Every string is
 * measured against its room before anything is copied, so a refused block leaves the destinations
 * as they were. String 3 is passed over, and string 5 is kept only with UseCaption.
 */
#include "core/configuration.h"

#include "core/extraction_state.h"
#include "core/member_data.h"
#include "core/platform.h"
#include "core/program_words.h"
#include "core/text_format.h"

namespace {

// Room of each string's destination, NUL included; 0: the string is not kept.
constexpr uint32_t kRooms[kConfigurationStringCount] = {
    kMaxTargetFolderLength + 1, 257, 257, 0, kPrePromptSize, 65, 516, 512};

}  // namespace

ConfigurationResult TakeConfigurationStrings(const char* text, uint32_t length,
                                             const ConfigurationDestinations& to) {
  const char* strings[kConfigurationStringCount];
  uint32_t position = 0;
  // Example: with length 5 and text "ab\0c\0", strings 0 and 1 are found, then string 2 starts at
  // position 5 and finds no NUL, so the block is refused.
  for (int n = 0; n < kConfigurationStringCount; ++n) {
    uint32_t start = position;
    while (position < length && text[position] != '\0') ++position;
    if (position == length) return kConfigurationCorrupt;  // no NUL: fewer than eight strings
    uint32_t stringLength = position - start;
    ++position;
    bool kept = kRooms[n] != 0 && (n != 5 || to.UseCaption);
    if (kept && stringLength + 1 > kRooms[n]) return kConfigurationCorrupt;
    strings[n] = text + start;
  }

  // The pre-prompt block is allocated only for a non-empty string 4, and before any copy, so a
  // failed allocation also leaves every destination untouched.
  char* prePrompt = nullptr;
  if (strings[4][0] != '\0') {
    prePrompt = static_cast<char*>(AllocateZeroed(kPrePromptSize));
    if (prePrompt == nullptr) return kConfigurationOutOfMemory;
    CopyText(prePrompt, kPrePromptSize, strings[4]);
  }
  CopyText(to.TargetFolder, kRooms[0], strings[0]);
  CopyText(to.Command, kRooms[1], strings[1]);
  CopyText(to.CommandArguments, kRooms[2], strings[2]);
  *to.PrePrompt = prePrompt;
  if (to.UseCaption) CopyText(to.Caption, kRooms[5], strings[5]);
  CopyText(to.AboutText, kRooms[6], strings[6]);
  CopyText(to.InfoText, kRooms[7], strings[7]);
  return kConfigurationTaken;
}

ConfigurationResult UnpackConfiguration(const uint8_t* block, uint32_t length,
                                        const ConfigurationDestinations& to) {
  if (length > kConfigurationBlockRoom) return kConfigurationCorrupt;
  uint8_t* text = static_cast<uint8_t*>(AllocateZeroed(kConfigurationTextRoom));
  if (text == nullptr) return kConfigurationOutOfMemory;
  uint32_t produced = 0;
  // The decoder's result is not looked at: a damaged stream shows as missing strings.
  InflateInMemory(block, length, text, kConfigurationTextRoom, &produced);
  ConfigurationResult result = kConfigurationCorrupt;
  // MemoryOverflow means the strings did not fit the 4100-byte buffer; such a text is refused
  // rather than taken cut.
  if (!ExtractionState.MemoryOverflow && produced <= kConfigurationTextRoom)
    result = TakeConfigurationStrings(reinterpret_cast<const char*>(text), produced, to);
  // The cursors pointed into the work buffer; they are cleared before it is freed so they do not
  // keep pointing into it.
  ExtractionState.InputCursor = nullptr;
  ExtractionState.OutputCursor = nullptr;
  FreeAllocated(text);
  return result;
}
