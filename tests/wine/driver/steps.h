// The driver's script: steps that start the program under test, wait for its windows,
// check what they show, fill and press their controls, and check how it ends.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "stub_process.h"

struct Session {
  StubProcess stub;
  HWND current = nullptr;    // the window that the checks and presses address
  DWORD timeoutMs = 300000;  // how long a wait may take: ample, for a loaded machine
};

struct Step {
  const char* name;
  int argumentCount;
  // Returns false after printing what went wrong.
  bool (*run)(Session& session, const std::vector<std::string>& arguments);
  const char* help;
};

// The steps the driver knows, ending with an entry whose name is null.
const Step* KnownSteps();
