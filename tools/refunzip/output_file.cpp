/*
 * Holds the Win32 handle of one extracted file: Create opens it, WriteAll pushes bytes through a
 * handle, SetDosTime stamps its times, and the destructor closes it.
 */
#include "tools/refunzip/output_file.h"

#include <windows.h>

OutputFile::~OutputFile() {
  if (handle_) CloseHandle(handle_);
}

bool OutputFile::Create(const char* path) {
  // Share mode 0 keeps other openers out while the file is written, and CREATE_ALWAYS truncates an
  // existing file.
  HANDLE handle = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  handle_ = handle;
  return true;
}

bool OutputFile::SetDosTime(uint16_t dosDate, uint16_t dosTime) {
  FILETIME local;
  FILETIME universal;
  if (!DosDateTimeToFileTime(dosDate, dosTime, &local) ||
      !LocalFileTimeToFileTime(&local, &universal))
    return false;
  return SetFileTime(handle_, &universal, &universal, &universal) != 0;
}

bool WriteAll(void* handle, const void* data, size_t count) {
  const auto* bytes = static_cast<const char*>(data);
  while (count > 0) {
    DWORD chunk = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
    DWORD done = 0;
    // A write that reports zero bytes returns false rather than looping forever.
    if (!WriteFile(handle, bytes, chunk, &done, nullptr) || done == 0) return false;
    bytes += done;
    count -= done;
  }
  return true;
}
