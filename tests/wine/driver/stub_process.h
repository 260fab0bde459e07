// The program under test: started by the driver, watched and, on a failure, ended by it.
#pragma once
#include <windows.h>

#include <string>

struct StubProcess {
  HANDLE process = nullptr;
  DWORD id = 0;
};

// Starts the command line (program path first, as CreateProcessA parses it).
// Prints the failure and returns false when the program cannot be started.
bool StartStub(const std::string& commandLine, StubProcess& stub);

// True while the process runs; otherwise its exit code is stored.
bool StubRunning(const StubProcess& stub, DWORD* exitCode = nullptr);

// Ends a process that still runs (after a failed check), so no window stays behind.
void EndStub(StubProcess& stub);
