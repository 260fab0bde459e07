/*
 * Helpers that the main and password dialogs share, reading the font state that WinMain sets.
 */
#include "ui/dialog_common.h"

#include "core/windows/program_state.h"

bool HasDbcsDialogFont() {
  return DbcsDialogFontFlag == 1 && DbcsDialogFont != nullptr;
}

void CentreOnScreen(HWND dialog) {
  RECT frame;
  GetWindowRect(dialog, &frame);
  // Example: an 800-pixel screen and a 300-pixel-wide frame give x = (800 - 300) / 2 = 250.
  const int x = (GetSystemMetrics(SM_CXSCREEN) + frame.left - frame.right) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) + frame.top - frame.bottom) / 2;
  SetWindowPos(dialog, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}
