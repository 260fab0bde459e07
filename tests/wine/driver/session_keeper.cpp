// Keeps the Wine test session's desktop process alive for the whole session. Wine starts
// that process for the first program that makes a window, hands it that program's output
// and ends it with the last program; started first and with its output discarded, this
// keeper owns it, so no test's output stays open after the test (CTest would wait for it).
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  HWND window = CreateWindowExA(0, "Static", "tarvel session keeper", WS_POPUP, 0, 0, 1, 1,
                                nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
