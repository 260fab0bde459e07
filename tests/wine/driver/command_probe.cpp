// A stand-in for the command that a self-extractor runs after extraction: it writes
// how it was started, its command line and its current folder, into the file that the
// variable TARVEL_PROBE_RECORD names, and ends. The record appears whole (written
// beside it, then renamed), so a test may read it as soon as it exists.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char record[MAX_PATH] = {};
  DWORD length = GetEnvironmentVariableA("TARVEL_PROBE_RECORD", record, sizeof record);
  if (length == 0 || length >= sizeof record) return 1;
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof folder, folder);
  std::string text = std::string("line=") + GetCommandLineA() + "\nfolder=" + folder + "\n";
  std::string part = std::string(record) + ".part";
  HANDLE file = CreateFileA(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  return MoveFileExA(part.c_str(), record, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
