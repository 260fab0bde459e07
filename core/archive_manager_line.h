// The command line that opens this self-extractor in the archive manager, built
// from the manager's registered open command.
#pragma once
#include <stdint.h>

// The program part of a registered command: up to and including the closing quote
// when the command begins with a double quote (to its end when there is none),
// otherwise up to the first space (to its end when there is none). Returns its length.
uint32_t RegisteredProgramLength(const char* registered);

// Writes the program part of `registered`, one space and `ownPath` in double quotes
// into out. With `openZipFile` the three characters before the closing quote (the
// own file's extension) become "zip". Returns 1 when the whole line fits in size
// bytes (NUL included), else 0 with out holding the empty string.
int BuildArchiveManagerLine(char* out, uint32_t size, const char* registered, const char* ownPath,
                            int openZipFile);
