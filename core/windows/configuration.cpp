// Loading the ConfigurationStrings from the program's own file.
#include <windows.h>

#include "core/configuration.h"
#include "core/extraction_state.h"
#include "core/parameter_block.h"
#include "core/platform.h"
#include "core/spanned_volumes.h"
#include "core/windows/fatal_error.h"
#include "core/windows/program_state.h"

void LoadConfiguration() {
  uint32_t offset = ParameterBlock.ConfigurationOffset;
  if (offset == 0) return;
  uint32_t headerLength = ParameterBlock.HeaderLength;
  // An offset past the header length, or a block longer than the work buffer, is
  // refused before anything is read.
  if (offset > headerLength || headerLength - offset > kConfigurationBlockRoom) HeaderCorrupt();
  uint32_t length = headerLength - offset;
  // The block is read from disk 1's program file.
  if (SpannedSet) MountVolume(1, 1);

  HFILE file = static_cast<HFILE>(ExtractionState.ArchiveFile);
  if (static_cast<uint32_t>(_llseek(file, static_cast<LONG>(offset), FILE_BEGIN)) != offset)
    HeaderCorrupt();
  uint8_t block[kConfigurationBlockRoom];
  if (_lread(file, block, length) != length) HeaderCorrupt();

  ConfigurationDestinations to = {TargetFolder, Command,   CommandArguments, &PrePromptText,
                                  Caption,      AboutText, InfoText,
                                  (ParameterBlock.OptionFlags & kOptionUseCaption) != 0};
  ConfigurationResult result = UnpackConfiguration(block, length, to);
  if (result == kConfigurationOutOfMemory) FatalOutOfMemory();
  if (result != kConfigurationTaken) HeaderCorrupt();
}
