// The folder that the main dialog proposes when neither the configuration nor the
// command line names one: TMP, else TEMP, else the Windows folder's TEMP subfolder.
#pragma once
#include <stdint.h>

// 1 when the path holds a multibyte character (in the system's ANSI code page) whose
// first or second byte is '/' or '\'; 0 otherwise, and for no path or an empty one.
int HasDbcsSlash(const char* path);

// GetEnvironmentVariableA, result unchanged.
uint32_t ReadEnvironmentVariable(const char* name, char* buffer, uint32_t size);

// 1 when the variable holds a usable folder of 1 to 260 characters, which then
// stands in buffer (at least 261 bytes); else 0.
int FolderFromEnvironment(const char* name, char* buffer);

// Appends the subfolder "TEMP" to path (a 264-byte buffer) and makes sure a folder of
// that name exists; 1 when it does, else 0.
int EnsureTempSubfolder(char* path);

// 1 when buffer (264 bytes) now holds the Windows folder's TEMP subfolder, existing
// and accepted by HasDbcsSlash; else 0.
int WindowsTempFolder(char* buffer);

// Fills targetFolder (264 bytes) from the first source that succeeds and answers 1;
// answers 0 with targetFolder untouched when every source fails.
int DefaultUnzipFolder(char* targetFolder);
