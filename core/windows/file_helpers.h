// Thin wrappers over the file-system calls with the program's own return
// conventions, and the cursor setter.
#pragma once
#include <windows.h>
#include <stdint.h>

#include "core/platform.h"   // QueryPath, MakeFolder, DriveIsValid

// The current folder into buffer (length bytes); returns the buffer.
char* GetCurrentFolder(char* buffer, uint32_t length);

// Makes path the current folder: 0 on success, 1 on failure. A final '\' of a
// path longer than 3 characters is left out for the call; the buffer is unchanged.
int ChangeToFolder(char* path);

HCURSOR SetCursorShape(HCURSOR cursor);

// Gives the last component of a path in a ProgramPath-sized buffer (261 bytes) its
// long form, as FindFirstFileA reports it; a missing file, or a long name that
// would not fit, leaves the path unchanged.
void UseLongFileName(char* path);
