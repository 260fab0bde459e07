// The process entry: the stub links no C runtime, so this is where it starts.
// It cuts the program's name off the command line and hands the rest to WinMain.
#include <windows.h>

#include "core/command_line.h"

extern "C" void __stdcall EntryPoint() {
  char* arguments = ArgumentString(GetCommandLineA());
  ExitProcess(static_cast<UINT>(WinMain(GetModuleHandleA(nullptr), nullptr, arguments, 0)));
}
