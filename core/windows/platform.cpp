// The stub's side of core/platform.h: memory from LocalAlloc.
#include <windows.h>

#include "core/platform.h"

void* AllocateZeroed(uint32_t size) {
  return LocalAlloc(LPTR, size);
}

void FreeAllocated(void* block) {
  LocalFree(block);
}
