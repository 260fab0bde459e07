/*
 * Wraps Win32 file-system calls so that QueryPath, ChangeToFolder and MakeFolder return 0 on
 * success and 1 on failure; existence, the current folder, long names and drive roots are read
 * through FindFirstFileA, GetCurrentDirectoryA and GetDriveTypeA.
 */
#include "core/windows/file_helpers.h"

#include "core/path_rules.h"
#include "core/text_format.h"
#include "core/windows/program_state.h"

// Returns 0 when the path exists; out is set only for a folder and left untouched for a file, so a
// caller that wants a clear answer sets it beforehand.
int QueryPath(const char* path, uint32_t* out) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path, &found);
  if (search == INVALID_HANDLE_VALUE) return 1;
  if (out != nullptr && (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    *out = FILE_ATTRIBUTE_DIRECTORY;
  FindClose(search);
  return 0;
}

char* GetCurrentFolder(char* buffer, uint32_t length) {
  GetCurrentDirectoryA(length, buffer);
  return buffer;
}

int ChangeToFolder(char* path) {
  uint32_t length = TextLength(path);
  bool trimmed = length > 3 && path[length - 1] == '\\';
  if (trimmed) path[length - 1] = '\0';
  BOOL changed = SetCurrentDirectoryA(path);
  if (trimmed) path[length - 1] = '\\';
  return changed == 1 ? 0 : 1;
}

int MakeFolder(const char* path) {
  return CreateDirectoryA(path, nullptr) ? 0 : 1;
}

HCURSOR SetCursorShape(HCURSOR cursor) {
  return SetCursor(cursor);
}

void UseLongFileName(char* path) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  // A long name that would not fit leaves the path as it is.
  ReplaceLastComponent(path, kProgramPathSize, found.cFileName);
  FindClose(search);
}

// Only the first character counts; GetDriveTypeA's DRIVE_UNKNOWN (0) and DRIVE_NO_ROOT_DIR (1)
// both give 0.
int DriveIsValid(const char* path) {
  const char root[4] = {path[0], ':', '\\', '\0'};
  return GetDriveTypeA(root) > DRIVE_NO_ROOT_DIR ? 1 : 0;
}
