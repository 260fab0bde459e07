// Where the file of the command run after extraction is looked for. The shell, handed
// a name without a folder, would also search the program's own folder (say, a
// download folder that holds other files): a bare name is looked for only in the
// current folder, which the Unzip command has made the target folder, and on the
// system's search path. Every path is the builder's own choice and goes to the shell.
#pragma once
#include <stdint.h>

// A path that names its own place: a drive and a colon ("C:\setup.exe", "D:setup.exe"),
// or a leading slash (the current drive's root, or a network path). Used as it
// stands; the shell searches no folder for it.
constexpr int kCommandFullPath = 0;
// No slash and no colon: the current folder first, then the system's search path.
constexpr int kCommandBareName = 1;
// Any other relative path ("bin\setup.exe", "..\setup.exe"): taken from the current
// folder, never searched for.
constexpr int kCommandRelativePath = 2;

// Slashes and colons are looked for by character (core/ansi_characters.h).
int ClassifyCommandFile(const char* command);

// The file handed to the shell for a relative path: ".\" in front unless the path
// already begins with "." or ".." and a slash, which keeps the shell from searching
// the folders of its search order for it. 0 when it does not fit size bytes.
int RelativeCommandPath(const char* command, char* out, uint32_t size);
