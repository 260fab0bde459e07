// Where the file of the command run after extraction may be looked for. The shell,
// handed a relative name, would also search the program's own folder (say, a
// download folder that holds other files): the command's file is looked for only in
// the current folder, which the Unzip command has made the target folder, and, for
// a bare name, on the system's search path.
#pragma once

// A drive and a slash, or two slashes: the builder named that very file; it is used
// as it stands.
constexpr int kCommandFullPath = 0;
// No slash and no colon: the current folder first, then the system's search path.
constexpr int kCommandBareName = 1;
// A relative path that stays inside the current folder ("bin\setup.exe",
// ".\setup.exe"): only there, never searched for.
constexpr int kCommandInCurrentFolder = 2;
// Anything else: a path that climbs out of the current folder ("..\setup.exe"), one
// rooted on the current drive or relative to a drive's folder ("\setup.exe",
// "D:setup.exe"), or a name that Windows reads otherwise (a device, a stream, a
// wildcard). Not started.
constexpr int kCommandRefused = 3;

int ClassifyCommandFile(const char* command);

// The command without its leading ".\" (or "./") pieces.
const char* SkipCurrentFolderPrefix(const char* command);
