// What the portable code (decoder, byte source, record parsing) needs from the
// platform it runs on. The stub implements these with the Windows API; the host
// test programs implement them in memory.
#pragma once
#include <stdint.h>

// A zero-filled block of memory, or null when there is none.
void* AllocateZeroed(uint32_t size);
void FreeAllocated(void* block);

// Running out of memory while a decoding table is built: shows "not enough memory"
// and jumps to the abort point. Does not return.
[[noreturn]] void FatalOutOfMemory();

// The file halves of the byte source and the output sink: refill the input buffer
// with the member's next piece (returns the bytes placed, 0 when none), and write
// the full output buffer to the output file.
int FillInput();
void WriteOutputBuffer();
