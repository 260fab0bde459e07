/*
 * Starts the program under test with CreateProcessA, polls whether it still runs, and ends it if
 * it does. StartStub fills in the StubProcess handle and id that StubRunning and EndStub read.
 * EndStub closes the handle and clears it, so a second EndStub does nothing.
 */
#include "stub_process.h"

#include <cstdio>
#include <vector>

bool StartStub(const std::string& commandLine, StubProcess& stub) {
  // CreateProcessA may write into the command line, so it gets a copy of its own.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    std::printf("FAIL: cannot start [%s]: error %lu\n", commandLine.c_str(), GetLastError());
    return false;
  }
  // Only the process handle is kept, so the thread handle is closed at once.
  CloseHandle(info.hThread);
  stub.process = info.hProcess;
  stub.id = info.dwProcessId;
  std::printf("started process %lu: %s\n", stub.id, commandLine.c_str());
  return true;
}

bool StubRunning(const StubProcess& stub, DWORD* exitCode) {
  if (!stub.process) return false;
  // A zero wait only polls: WAIT_TIMEOUT means the process has not ended yet.
  if (WaitForSingleObject(stub.process, 0) == WAIT_TIMEOUT) return true;
  DWORD code = 0;
  GetExitCodeProcess(stub.process, &code);
  if (exitCode) *exitCode = code;
  return false;
}

void EndStub(StubProcess& stub) {
  if (!stub.process) return;
  if (StubRunning(stub)) {
    std::printf("ending process %lu, which still runs\n", stub.id);
    TerminateProcess(stub.process, 99);
    // Waits up to ten seconds for the termination to finish before the handle is closed.
    WaitForSingleObject(stub.process, 10000);
  }
  CloseHandle(stub.process);
  stub.process = nullptr;
}
