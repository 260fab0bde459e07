// What the run shows while it writes: the Unzipping text in the status line and
// the Meter's position.
#include <windows.h>

#include "core/platform.h"
#include "core/windows/program_state.h"
#include "ui/dialog_ids.h"
#include "ui/meter.h"
#include "ui/unzipping_text.h"

namespace {

void RepaintMeterAndDialog() {
  InvalidateRect(GetDlgItem(MainDialogWindow, kMeterId), nullptr, FALSE);
  UpdateWindow(MainDialogWindow);
}

}  // namespace

void ShowUnzippingStatus() {
  char text[kUnzippingTextSize];
  FormatUnzippingText(text, sizeof text);
  if (MeterShown == 1) return;
  SetDlgItemTextA(MainDialogWindow, kStatusLineId, text);
  // Painted with the next messages that the run lets through.
  InvalidateRect(GetDlgItem(MainDialogWindow, kStatusLineId), nullptr, FALSE);
}

void ShowProgress(uint16_t position) {
  if (MeterShown == 1) SendDlgItemMessageA(MainDialogWindow, kMeterId, kMeterSetPosition, position, 0);
  RepaintMeterAndDialog();
}

void ShowProgressBeforeQuestion(uint16_t position) {
  if (MeterShown != 1) return;
  SendDlgItemMessageA(MainDialogWindow, kMeterId, kMeterSetPosition, position, 0);
  RepaintMeterAndDialog();
}
