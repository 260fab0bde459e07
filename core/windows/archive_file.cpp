// The archive file of the byte source and the record reader: the _lopen-family
// handle in ExtractionState.ArchiveFile.
#include <windows.h>

#include "core/extraction_state.h"
#include "core/platform.h"

int32_t ReadArchive(void* buffer, uint32_t count) {
  const UINT got = _lread(static_cast<HFILE>(ExtractionState.ArchiveFile), buffer, count);
  return static_cast<int32_t>(got);  // HFILE_ERROR reads as -1
}

int32_t SeekArchive(int32_t offset, int origin) {
  return _llseek(static_cast<HFILE>(ExtractionState.ArchiveFile), offset, origin);
}

void CloseArchive() {
  if (ExtractionState.ArchiveFile == 0) return;
  _lclose(static_cast<HFILE>(ExtractionState.ArchiveFile));
  ExtractionState.ArchiveFile = 0;
}

int OpenArchive(const char* path) {
  const HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return 0;
  ExtractionState.ArchiveFile = file;
  return 1;
}
