// The process entry: the stub links no C runtime, so this is where it starts.
#include <windows.h>

extern "C" void __stdcall ProcessEntry() {
  ExitProcess(0);
}
