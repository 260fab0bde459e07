// The run's contact with the user between output writes: the message queue is
// drained so the dialog repaints and its timer runs, and a key press or a left
// click aimed at the dialog asks whether to abort.
#include <windows.h>

#include "core/platform.h"
#include "core/windows/fatal_error.h"
#include "core/windows/file_helpers.h"
#include "core/windows/program_state.h"

namespace {

constexpr int kAbortQuestionMessage = 11;  // "Abort unzip operation?"

bool IsAimedAtDialog(HWND window) {
  return window == MainDialogWindow || GetParent(window) == MainDialogWindow;
}

// 1 when the user answers Yes; the message that raised the question is consumed.
int AskAbort() {
  const int answer = MessageBoxA(MainDialogWindow, MessageText(kAbortQuestionMessage),
                                 kProgramTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  return answer == IDYES ? 1 : 0;
}

}  // namespace

int PumpAndCheckAbort() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    switch (message.message) {
      case WM_SETCURSOR:
      case WM_MOUSEMOVE:
      case WM_NCMOUSEMOVE:
        SetCursorShape(WaitCursor);
        break;
      case WM_CHAR:
        // Only a character whose key is being released asks; others are dropped.
        if ((static_cast<DWORD>(message.lParam) & 0x80000000u) == 0) break;
        [[fallthrough]];
      case WM_VKEYTOITEM:
      case WM_KEYDOWN:
      case WM_NCLBUTTONDOWN:
      case WM_NCLBUTTONDBLCLK:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        if (IsAimedAtDialog(message.hwnd)) return AskAbort();
        break;
      default:
        TranslateMessage(&message);
        DispatchMessageA(&message);
        break;
    }
  }
  return 0;
}

uint32_t TickCount() {
  return GetTickCount();
}
