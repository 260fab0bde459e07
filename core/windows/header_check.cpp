/*
 * Opens the program's own file as the ArchiveFile and checks its header region: CheckHeaderCrc
 * reads the first headerLength bytes into a zeroed global block and hands the copy, the count
 * actually read and the marker to VerifyHeaderCopy. OpenSelf must run first, since the check reads
 * the handle it stores.
 */
#include "core/windows/header_check.h"

#include <windows.h>

#include "core/extraction_state.h"
#include "core/header_check.h"
#include "core/parameter_block.h"
#include "core/windows/fatal_error.h"
#include "core/windows/program_state.h"

int OpenSelf() {
  HFILE file = _lopen(ProgramPath, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) HeaderCorrupt();
  ExtractionState.ArchiveFile = file;
  return 0;
}

int CheckHeaderCrc(uint32_t headerLength, uint32_t expectedCrc, const volatile uint8_t* marker) {
  // Too short to hold even the marker: nothing to read.
  if (headerLength < kMarkerSize) HeaderCorrupt();
  HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, headerLength);
  if (!handle) HeaderCorrupt();
  uint8_t* copy = static_cast<uint8_t*>(GlobalLock(handle));
  if (!copy) HeaderCorrupt();

  HFILE file = ExtractionState.ArchiveFile;
  if (_llseek(file, 0, FILE_BEGIN) != 0) HeaderCorrupt();
  // A short read is not refused here; bytesRead goes to VerifyHeaderCopy with the expected length.
  UINT bytesRead = _lread(file, copy, headerLength);
  int corrupt = VerifyHeaderCopy(copy, bytesRead, headerLength, expectedCrc, marker, ParameterBlock.OptionFlags);
  // The block is released before HeaderCorrupt, which does not return.
  GlobalUnlock(handle);
  GlobalFree(handle);
  if (corrupt) HeaderCorrupt();
  return 0;
}
