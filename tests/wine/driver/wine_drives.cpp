/*
 * Defines and removes Wine drive letters by sending one Unix-drive record to Wine's mount manager
 * device, and reads disk labels back from both sides. DefineDrive builds a variable-length record
 * (the fixed header, then the folder path), opens the manager, issues the control and closes the
 * handle; InsertDisk and RemoveDrive only choose the drive type and folder. FolderLabel reads the
 * label file through drive Z: by prefixing the Linux path, while DriveLabel asks Windows for the
 * volume label, so a test can compare the two.
 */
#include "wine_drives.h"

#include <windows.h>
#include <winioctl.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// Wine's own mount manager control and its record (Wine's include/ddk/mountmgr.h).
constexpr DWORD kDefineUnixDrive = CTL_CODE(0x6D, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

// Field order and widths must match the record the control expects; the offsets count bytes from
// the start of the record and stay zero when no value is given.
struct UnixDriveRecord {
  ULONG size;
  ULONG type;
  ULONG fsType;
  DWORD serial;
  ULONGLONG unixDevice;
  WCHAR letter;
  USHORT mountPointOffset;
  USHORT deviceOffset;
  USHORT labelOffset;
};

// Defines the drive as type with the folder as its mount point (none: removes it).
bool DefineDrive(char letter, const std::string& folder, ULONG type) {
  // Header plus the path and its NUL, zero-filled so serial, device and the device and label
  // offsets all stay 0; a folder "/tmp/d" (6 characters) gives the header size plus 7 bytes.
  std::vector<char> record(sizeof(UnixDriveRecord) + folder.size() + 1, 0);
  UnixDriveRecord* drive = reinterpret_cast<UnixDriveRecord*>(record.data());
  drive->size = static_cast<ULONG>(record.size());
  drive->type = type;
  // Setting bit 0x20 lowercases an ASCII letter ('E', 0x45, becomes 'e', 0x65); a lowercase letter
  // stays as it is.
  drive->letter = static_cast<WCHAR>(letter | 0x20);
  if (!folder.empty()) {
    // The path sits right after the header, so its offset is the header size; with an empty folder
    // the offset stays 0 and only one zero byte follows.
    drive->mountPointOffset = sizeof(UnixDriveRecord);
    std::memcpy(record.data() + sizeof(UnixDriveRecord), folder.c_str(), folder.size() + 1);
  }
  HANDLE manager = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (manager == INVALID_HANDLE_VALUE) {
    std::printf("FAIL: the mount manager does not open (error %lu)\n", GetLastError());
    return false;
  }
  DWORD returned = 0;
  const BOOL done = DeviceIoControl(manager, kDefineUnixDrive, record.data(), static_cast<DWORD>(record.size()),
                                    nullptr, 0, &returned, nullptr);
  // Read before CloseHandle, which may overwrite the last error.
  const DWORD error = GetLastError();
  CloseHandle(manager);
  if (!done) std::printf("FAIL: the mount manager refuses drive %c: (error %lu)\n", letter, error);
  return done != FALSE;
}

}  // namespace

bool InsertDisk(char letter, const std::string& folder) { return DefineDrive(letter, folder, DRIVE_REMOVABLE); }

bool RemoveDrive(char letter) { return DefineDrive(letter, "", DRIVE_NO_ROOT_DIR); }

std::string FolderLabel(const std::string& folder) {
  std::string windowsPath = "Z:" + folder + "/.windows-label";
  for (char& c : windowsPath)
    if (c == '/') c = '\\';
  std::ifstream file(windowsPath);
  std::string label;
  std::getline(file, label);
  return label;
}

bool DriveLabel(char letter, std::string& label) {
  const char root[4] = {letter, ':', '\\', '\0'};
  char buffer[MAX_PATH + 1] = "";
  if (!GetVolumeInformationA(root, buffer, sizeof buffer, nullptr, nullptr, nullptr, nullptr, 0)) return false;
  label = buffer;
  return true;
}
