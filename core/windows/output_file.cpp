// The member's output file: the _lopen-family handle in ExtractionState.OutputFile,
// 0 whenever no file is open.
#include <windows.h>

#include "core/extraction_state.h"
#include "core/platform.h"

int CreateOutputFile(const char* path) {
  const HFILE file = _lcreat(path, 0);
  if (file == HFILE_ERROR) return 0;
  ExtractionState.OutputFile = file;
  return 1;
}

int32_t WriteOutputFile(const void* data, uint32_t count) {
  const UINT written = _lwrite(static_cast<HFILE>(ExtractionState.OutputFile),
                               static_cast<LPCCH>(data), count);
  return static_cast<int32_t>(written);  // HFILE_ERROR reads as -1
}

void SetOutputFileTimes(uint16_t dosDate, uint16_t dosTime) {
  FILETIME local;
  FILETIME universal;
  // A time that does not convert sets nothing rather than whatever the buffers hold.
  if (!DosDateTimeToFileTime(dosDate, dosTime, &local) ||
      !LocalFileTimeToFileTime(&local, &universal))
    return;
  HANDLE file = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(ExtractionState.OutputFile));
  SetFileTime(file, &universal, &universal, &universal);
}

void CloseOutputFile() {
  if (ExtractionState.OutputFile == 0) return;
  _lclose(static_cast<HFILE>(ExtractionState.OutputFile));
  ExtractionState.OutputFile = 0;
}
