/*
 * Keeps one watch at a time in file-scope state. StartTextWatch first ends any earlier watch, then
 * starts a thread that reads the control's text about every millisecond and appends it when it
 * differs from the last entry. EndTextWatch sets the stop flag, waits for the thread and returns
 * the list. The thread also stops by itself once the control is no longer a window.
 */
#include "text_watch.h"

namespace {

struct Watch {
  HWND control = nullptr;
  HANDLE thread = nullptr;
  volatile LONG stop = 0;
  CRITICAL_SECTION lock;
  std::vector<std::string> seen;
};
Watch watch;

// The server's copy of the window text, read without a message to the owner, which
// may be busy or about to destroy the window.
std::string ServerText(HWND window) {
  wchar_t text[512];
  const int length = InternalGetWindowText(window, text, 512);
  char narrow[1024];
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, narrow, sizeof narrow, nullptr, nullptr);
  return std::string(narrow, bytes > 0 ? bytes : 0);
}

DWORD WINAPI Record(void*) {
  while (!watch.stop && IsWindow(watch.control)) {
    std::string text = ServerText(watch.control);
    EnterCriticalSection(&watch.lock);
    // Only changes are kept, so a text that stands for many polls appears once, while a text that
    // comes back after another appears again.
    if (watch.seen.empty() || watch.seen.back() != text) watch.seen.push_back(text);
    LeaveCriticalSection(&watch.lock);
    Sleep(1);
  }
  return 0;
}

}  // namespace

bool StartTextWatch(HWND control) {
  EndTextWatch();
  InitializeCriticalSection(&watch.lock);
  watch.control = control;
  watch.stop = 0;
  watch.seen.clear();
  watch.thread = CreateThread(nullptr, 0, Record, nullptr, 0, nullptr);
  return watch.thread != nullptr;
}

std::vector<std::string> EndTextWatch() {
  // With no watch running, the list from the last watch is returned, or an empty list before any
  // watch.
  if (!watch.thread) return watch.seen;
  watch.stop = 1;
  WaitForSingleObject(watch.thread, INFINITE);
  CloseHandle(watch.thread);
  watch.thread = nullptr;
  DeleteCriticalSection(&watch.lock);
  return watch.seen;
}
