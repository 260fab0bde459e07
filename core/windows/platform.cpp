// The stub's side of core/platform.h: memory from LocalAlloc, the code page's lead bytes.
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
