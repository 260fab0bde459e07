#include "ui/archive_manager.h"

#include <windows.h>

#include "core/archive_manager_line.h"
#include "core/memory_helpers.h"
#include "core/parameter_block.h"
#include "core/windows/fatal_error.h"
#include "core/windows/message_table.h"
#include "core/windows/program_state.h"
#include "ui/run_command.h"

namespace {

constexpr int kNotFoundMessage = 27;  // "Tarvel not found on your system. ..."
constexpr const char* kRegistrationKey = "tarvel\\shell\\open\\command";
constexpr LONG kRegistrationRoom = 261;       // a registered command of up to 260 characters
constexpr uint32_t kRegistrationBufferSize = 264;
// The program part (up to 260 characters), a space and the own path (up to 260) in
// quotes: the longest line with its NUL.
constexpr uint32_t kCommandLineSize = 524;
constexpr UINT kStarted = 31;                 // WinExec results above this mean started

int ShowNotFound() {
  MessageBoxA(MainDialogWindow, MessageText(kNotFoundMessage), kProgramTitle, MB_OK);
  return 0;
}

}  // namespace

int OpenInArchiveManager() {
  if (GetKeyState(VK_SHIFT) < 0) return ShowNotFound();

  char registered[kRegistrationBufferSize];
  FillBytes(registered, 0, sizeof registered);
  LONG size = kRegistrationRoom;
  // The zero fill past the room keeps a value stored without its NUL terminated.
  if (RegQueryValueA(HKEY_CLASSES_ROOT, kRegistrationKey, registered, &size) != ERROR_SUCCESS)
    return ShowNotFound();

  // A spanned set whose disks carry .ZIP files: open the .zip beside the program.
  const uint32_t options = ParameterBlock.OptionFlags;
  const int openZipFile = (options & kOptionSpanned) != 0 && (options & kOptionExeVolumes) == 0;
  char line[kCommandLineSize];
  if (!BuildArchiveManagerLine(line, sizeof line, registered, ProgramPath, openZipFile))
    return ShowNotFound();
  return RunCommand(line, "", kRunDirect) > kStarted ? 1 : 0;
}
