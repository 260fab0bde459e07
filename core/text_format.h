// Bounded text copies and message formatting: every write stays inside the
// destination, whatever the lengths of the texts put into it.
#pragma once
#include <stdint.h>

// Length of a NUL-terminated text.
uint32_t TextLength(const char* text);

// Copies text into destination (size bytes, NUL included), cutting it when it
// does not fit. Returns 1 when the whole text fit, 0 when it was cut.
int CopyText(char* destination, uint32_t size, const char* text);

// Formats like wsprintfA into destination (size bytes, NUL included), cutting the
// result when it does not fit. Knows %s, %d, %u, %x and %lx with an optional
// zero flag and width (as in %08lx), and %%. Returns the length written.
uint32_t FormatText(char* destination, uint32_t size, const char* format, ...);
