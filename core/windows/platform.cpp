// The stub's side of core/platform.h: memory from LocalAlloc, the code page's lead
// bytes and characters.
#include <windows.h>

#include "core/platform.h"
#include "core/windows/fatal_error.h"

void* AllocateZeroed(uint32_t size) {
  return LocalAlloc(LPTR, size);
}

void FreeAllocated(void* block) {
  LocalFree(block);
}

void FatalOutOfMemory() {
  FatalError("not enough memory");
}

int IsLeadByte(uint8_t byte) {
  return IsDBCSLeadByte(byte) ? 1 : 0;
}

int32_t WideCharacter(const char* text, uint32_t length) {
  WCHAR wide;
  // MB_ERR_INVALID_CHARS: bytes without a character of their own fail instead of
  // turning into the code page's default character.
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, static_cast<int>(length), &wide, 1) != 1) return -1;
  return wide;
}
