#include "ui/run_command.h"

#include "core/command_file.h"
#include "core/parameter_block.h"
#include "core/text_format.h"
#include "core/windows/fatal_error.h"
#include "core/windows/message_table.h"
#include "core/windows/program_state.h"

namespace {

constexpr int kRunErrorMessage = 14;       // "Error %d running command %s"
constexpr int kNoAssociationMessage = 46;  // "Cannot use command file %s\nWindows does not have ..."
// The command line (a file and its arguments, at most 256 characters each, or the
// archive manager's line) and the messages.
constexpr uint32_t kLineSize = 740;
constexpr UINT_PTR kShellSucceeded = 32;   // shell results above this mean success
// A folder of the search list: MAX_PATH characters and its separator.
constexpr uint32_t kFolderRoom = MAX_PATH + 1;

UINT ShowRunError(int code, const char* file) {
  char text[kLineSize];
  FormatText(text, sizeof text, MessageText(kRunErrorMessage), code, file);
  MessageBoxA(MainDialogWindow, text, kProgramTitle, MB_OK);
  return 0;
}

// A folder of length characters written at list + *at joins the list, when it fit.
void JoinSearchList(char* list, uint32_t* at, DWORD length, uint32_t room) {
  if (length == 0 || length >= room) return;
  *at += length;
  list[(*at)++] = ';';
}

// Looks for a bare name (with ".exe" when it has no extension) in the current folder,
// then on the system's search path: the system folder, the Windows folder and the
// folders on PATH. The program's own folder, which the shell would search first, is
// left out. 1 with the full path in found; 0 when it is nowhere.
int SearchCurrentFolderAndSystemPath(const char* name, char* found, uint32_t size) {
  const DWORD pathSize = GetEnvironmentVariableA("PATH", nullptr, 0);
  const uint32_t listSize = 3 * kFolderRoom + pathSize + 1;
  char* list = static_cast<char*>(LocalAlloc(LPTR, listSize));
  if (list == nullptr) return 0;
  uint32_t at = 0;
  JoinSearchList(list, &at, GetCurrentDirectoryA(kFolderRoom, list + at), kFolderRoom);
  JoinSearchList(list, &at, GetSystemDirectoryA(list + at, kFolderRoom), kFolderRoom);
  JoinSearchList(list, &at, GetWindowsDirectoryA(list + at, kFolderRoom), kFolderRoom);
  if (pathSize > 0) JoinSearchList(list, &at, GetEnvironmentVariableA("PATH", list + at, pathSize), pathSize);
  list[at] = '\0';
  char* filePart = nullptr;
  const DWORD length = SearchPathA(list, name, ".exe", size, found, &filePart);
  LocalFree(list);
  return length > 0 && length < size ? 1 : 0;
}

// The path handed to the shell for the configured command; 0, or the code that
// message 14 shows: 2 (not found) for a bare name found nowhere, or for a path too
// long for the buffer.
int LocateCommandFile(const char* command, char* path, uint32_t size) {
  switch (ClassifyCommandFile(command)) {
    case kCommandFullPath:
      return CopyText(path, size, command) ? 0 : SE_ERR_FNF;
    case kCommandRelativePath:
      return RelativeCommandPath(command, path, size) ? 0 : SE_ERR_FNF;
    default:
      return SearchCurrentFolderAndSystemPath(command, path, size) ? 0 : SE_ERR_FNF;
  }
}

UINT RunThroughShell(const char* file, const char* arguments) {
  char path[kLineSize];
  const int missing = LocateCommandFile(file, path, sizeof path);
  if (missing != 0) return ShowRunError(missing, file);

  // The lookup's answer (the program that opens the file) is not used further.
  char message[kLineSize];
  const UINT_PTR lookup = reinterpret_cast<UINT_PTR>(FindExecutableA(path, nullptr, message));
  if (lookup == SE_ERR_NOASSOC) {
    FormatText(message, sizeof message, MessageText(kNoAssociationMessage), file);
    MessageBoxA(MainDialogWindow, message, kProgramTitle, MB_ICONERROR);
    return 0;
  }
  if (lookup <= kShellSucceeded) return ShowRunError(static_cast<int>(lookup), file);

  const char* verb = (ParameterBlock.OptionFlags & kOptionInstallVerb) != 0 ? "Install" : nullptr;
  const UINT_PTR started = reinterpret_cast<UINT_PTR>(ShellExecuteA(
      MainDialogWindow, verb, path, arguments[0] != '\0' ? arguments : nullptr, nullptr, SW_SHOWNORMAL));
  if (started > kShellSucceeded) return static_cast<UINT>(started);
  return ShowRunError(static_cast<int>(started), file);
}

}  // namespace

UINT RunCommand(const char* file, const char* arguments, int mode) {
  if (mode == kRunThroughShell) return RunThroughShell(file, arguments);
  char line[kLineSize];
  if (arguments[0] != '\0')
    FormatText(line, sizeof line, "%s %s", file, arguments);
  else
    CopyText(line, sizeof line, file);
  return WinExec(line, SW_SHOWNORMAL);
}
