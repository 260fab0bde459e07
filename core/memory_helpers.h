// Byte-block helpers shared by the whole program (no C runtime in the stub).
#pragma once
#include <stdint.h>

void* CopyBytes(void* destination, const void* source, uint32_t count);
int BytesDiffer(const void* first, const void* second, uint32_t count);
void* FillBytes(void* destination, uint32_t value, uint32_t count);

// Zeroes count bytes through volatile stores, so that the compiler keeps them even
// when the block is never read again: for passwords and keys that are done with.
void WipeBytes(void* destination, uint32_t count);
