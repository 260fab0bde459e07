#include "ui/default_folder.h"

#include <windows.h>

#include "core/dbcs_slash.h"
#include "core/path_rules.h"
#include "core/text_format.h"
#include "core/windows/file_helpers.h"
#include "core/windows/message_table.h"

namespace {

constexpr uint32_t kFolderBufferSize = 264;
constexpr uint32_t kEnvironmentReadSize = 261;   // values of up to 260 characters
constexpr uint32_t kWindowsFolderReadSize = 250; // the Windows folder up to 249 characters
constexpr int kTempSubfolderMessage = 49;        // "TEMP"

const char* NextAnsiCharacter(const char* character) {
  return CharNextA(character);
}

}  // namespace

int HasDbcsSlash(const char* path) {
  return HasDbcsSlashUsing(path, NextAnsiCharacter);
}

uint32_t ReadEnvironmentVariable(const char* name, char* buffer, uint32_t size) {
  return GetEnvironmentVariableA(name, buffer, size);
}

int FolderFromEnvironment(const char* name, char* buffer) {
  const uint32_t length = ReadEnvironmentVariable(name, buffer, kEnvironmentReadSize);
  // A result of 261 or more is the size the value would need: it did not fit.
  if (length < 1 || length >= kEnvironmentReadSize) return 0;
  if (buffer[0] == '\0' || HasDbcsSlash(buffer)) return 0;
  return 1;
}

int EnsureTempSubfolder(char* path) {
  const char* subfolder = MessageText(kTempSubfolderMessage);
  // The separator, the subfolder and the NUL must fit the buffer.
  if (TextLength(path) + 1 + TextLength(subfolder) + 1 > kFolderBufferSize) return 0;
  AppendSlash(path);
  const uint32_t length = TextLength(path);
  CopyText(path + length, kFolderBufferSize - length, subfolder);
  uint32_t attributes = 0;
  if (QueryPath(path, &attributes) != 0) return MakeFolder(path) == 0 ? 1 : 0;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 1 : 0;
}

int WindowsTempFolder(char* buffer) {
  const UINT length = GetWindowsDirectoryA(buffer, kWindowsFolderReadSize);
  if (length == 0 || length >= kWindowsFolderReadSize) return 0;
  if (!EnsureTempSubfolder(buffer)) return 0;
  // Tested after the subfolder is made: a refused folder stays on disk all the same.
  if (HasDbcsSlash(buffer)) return 0;
  return 1;
}

int DefaultUnzipFolder(char* targetFolder) {
  char folder[kFolderBufferSize];
  if (!FolderFromEnvironment("TMP", folder) && !FolderFromEnvironment("TEMP", folder) &&
      !WindowsTempFolder(folder))
    return 0;
  TrimTrailingSlash(folder);
  CopyText(targetFolder, kFolderBufferSize, folder);
  return 1;
}
