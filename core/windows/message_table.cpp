#include "core/windows/message_table.h"

#include <windows.h>

#include "core/extraction_state.h"
#include "core/member_data.h"
#include "core/memory_helpers.h"
#include "core/message_table_check.h"
#include "core/windows/fatal_error.h"

namespace {

uint8_t* MessageTableBase;

constexpr uint8_t kGuardFirst = 0xDE;
constexpr uint8_t kGuardSecond = 0xAD;

}  // namespace

int LoadMessageTable() {
  uint8_t* work = static_cast<uint8_t*>(LocalAlloc(LPTR, kMessageBlockSize));
  if (!work) HeaderCorrupt();
  work[kMessageInflateRoom] = kGuardFirst;
  work[kMessageInflateRoom + 1] = kGuardSecond;

  // The decoder stops with 1 rather than write past its room, so a stream that
  // fills the room exactly and then fails did not fit.
  uint32_t produced = 0;
  int result = InflateInMemory(MessageTableStored + kOffsetTableSize,
                               MessageTableStoredSize - kOffsetTableSize, work,
                               kMessageInflateRoom, &produced);
  ExtractionState.InputCursor = nullptr;
  if (result != 0 && produced >= kMessageInflateRoom) HeaderCorrupt();
  if (work[kMessageInflateRoom] != kGuardFirst || work[kMessageInflateRoom + 1] != kGuardSecond) {
    HeaderCorrupt();
  }
  // Every offset is used unchecked later on, so a table that does not fit its
  // texts and its template is refused before anything reads it.
  if (!MessageTableIsSound(MessageTableStored, work, produced)) HeaderCorrupt();

  OemToCharBuffA(reinterpret_cast<char*>(work), reinterpret_cast<char*>(work),
                 MessageTableOffset(MessageTableStored, kMainDialogEntry));

  uint8_t* table = static_cast<uint8_t*>(
      GlobalLock(GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, kMessageBlockSize)));
  if (!table) HeaderCorrupt();
  CopyBytes(table, work, kMessageBlockSize);
  LocalFree(work);
  MessageTableBase = table;
  return 1;
}

const char* MessageText(int number) {
  return reinterpret_cast<const char*>(MessageTableBase +
                                       MessageTableOffset(MessageTableStored, number));
}

const uint8_t* MainDialogTemplate() {
  return reinterpret_cast<const uint8_t*>(MessageText(kMainDialogEntry));
}

void FreeMessageTable() {
  if (!MessageTableBase) return;
  HGLOBAL handle = GlobalHandle(MessageTableBase);
  GlobalUnlock(handle);
  GlobalFree(handle);
  MessageTableBase = nullptr;
}
