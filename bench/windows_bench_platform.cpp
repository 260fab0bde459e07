// What the portable code needs from its platform, for the 32-bit benchmark: memory
// from the C runtime and no file side (the benchmark decodes in memory mode only).
#include <cstdio>
#include <cstdlib>

#include "core/member_data.h"
#include "core/platform.h"

void* AllocateZeroed(uint32_t size) { return std::calloc(1, size); }

void FreeAllocated(void* block) { std::free(block); }

void FatalOutOfMemory() {
  std::fprintf(stderr, "decoder bench: out of memory\n");
  std::exit(1);
}

// The file half of the byte source and sink, which memory mode never reaches.
int FillInput() { std::abort(); }

void FlushOutputToFile() { std::abort(); }
