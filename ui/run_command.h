// Starting another program: a command line directly (the archive manager), or the
// configured command through the shell after a successful run, which opens a
// document with its associated program.
#pragma once
#include <windows.h>

constexpr int kRunDirect = 0;
constexpr int kRunThroughShell = 1;

// Direct: starts file, a space and the arguments (the file alone when they are
// empty) with WinExec and returns its result (above 31: started).
// Through the shell: finds the file (core/command_file.h), asks the shell for the
// program that opens it and starts it with the verb "Install" under option 0x20000,
// else the default verb, from the current folder. Returns the shell's result (above
// 32) on success; on failure shows message 46 (no associated program) or message 14
// with the code and returns 0.
UINT RunCommand(const char* file, const char* arguments, int mode);
