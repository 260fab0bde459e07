#include "ui/unzip_command.h"

#include "core/extraction_state.h"
#include "core/parameter_block.h"
#include "core/windows/fatal_error.h"
#include "core/windows/message_table.h"
#include "core/windows/program_state.h"
#include "ui/default_folder.h"
#include "ui/dialog_ids.h"

UINT_PTR MeterTimer;

namespace {

constexpr int kNoFolderMessage = 17;           // "No folder specified."
constexpr int kUnsupportedFolderMessage = 52;  // "The selected folder contains unsupported..."

// From the first Unzip on, Enter means Close.
void MakeCloseTheDefaultButton(HWND dialog) {
  SendMessageA(dialog, DM_SETDEFID, kCloseButtonId, 0);
  SendDlgItemMessageA(dialog, kUnzipButtonId, BM_SETSTYLE, BS_PUSHBUTTON, 1);
  SendDlgItemMessageA(dialog, kCloseButtonId, BM_SETSTYLE, BS_DEFPUSHBUTTON, 1);
}

void ShowFolderError(HWND dialog, int message) {
  MessageBoxA(dialog, MessageText(message), kProgramTitle, MB_ICONERROR);
}

}  // namespace

INT_PTR UnzipCommand(HWND dialog) {
  // An Unzip that arrives during a run (posted by another program, or dispatched by
  // a message box's own loop) is ignored: runs never nest.
  static int busy;
  if (busy) return 0;
  busy = 1;
  MakeCloseTheDefaultButton(dialog);
  EnableWindow(GetDlgItem(dialog, kUnzipButtonId), FALSE);
  OverwriteWithoutPrompting =
      SendDlgItemMessageA(dialog, kOverwriteCheckId, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
  GetDlgItemTextA(dialog, kFolderFieldId, TargetFolder, kMaxTargetFolderLength + 1);

  INT_PTR result = 0;
  if (TargetFolder[0] == '\0') {
    ShowFolderError(dialog, kNoFolderMessage);
  } else if (HasDbcsSlash(TargetFolder)) {
    ShowFolderError(dialog, kUnsupportedFolderMessage);
  } else {
    SetDlgItemTextA(dialog, kStatusLineId, "");
    result = RunUnzip(dialog);
  }
  EnableWindow(GetDlgItem(dialog, kUnzipButtonId), TRUE);
  busy = 0;
  return result;
}

void MeterTimerTick(HWND dialog, WPARAM timer) {
  // Never while a message box or another pop-up of the dialog is active: the timer
  // keeps running and the next tick decides.
  if (timer != kMeterTimerId || GetLastActivePopup(dialog) != dialog) return;
  if (MeterTimer != 0) KillTimer(dialog, kMeterTimerId);
  MeterTimer = 0;

  HWND meter = GetDlgItem(dialog, kMeterId);
  if (meter == nullptr || ExtractionState.ExtractionRunning != 1) return;
  if (ExtractionState.BytesDone >= ParameterBlock.TotalUncompressedSize / 3) return;
  ShowMeterInsteadOfStatus(dialog, meter);
}

void ShowMeterInsteadOfStatus(HWND dialog, HWND meter) {
  HWND statusLine = GetDlgItem(dialog, kStatusLineId);
  if (statusLine != nullptr) ShowWindow(statusLine, SW_HIDE);
  MeterShown = 1;
  ShowWindow(meter, SW_SHOW);
  InvalidateRect(meter, nullptr, FALSE);
}
