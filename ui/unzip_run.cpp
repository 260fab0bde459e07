// The run behind an accepted Unzip: the password question, the progress display, the
// extraction and the report of its outcome, with the command run afterwards.
#include "ui/unzip_command.h"

#include "core/extraction_state.h"
#include "core/parameter_block.h"
#include "core/text_format.h"
#include "core/windows/fatal_error.h"
#include "core/windows/file_helpers.h"
#include "core/windows/message_table.h"
#include "core/windows/program_state.h"
#include "core/windows/run_extraction.h"
#include "ui/dialog_ids.h"
#include "ui/meter.h"
#include "ui/password_dialog.h"
#include "ui/run_command.h"

namespace {

constexpr int kAbortedMessage = 13;       // "Unzip Aborted"
constexpr int kFolderChangeMessage = 15;  // "Error changing to "Unzip To" folder"
constexpr int kSuccessMessage = 21;       // "%d file(s) unzipped successfully"
constexpr WPARAM kMeterRange = 100;
constexpr uint32_t kResultTextSize = 64;

// A large archive or a spanned set shows the meter at once; a smaller one starts
// timer 69, whose first tick decides.
void PrepareProgressDisplay(HWND dialog) {
  MeterShown = 0;
  HWND meter = GetDlgItem(dialog, kMeterId);
  if (meter == nullptr) return;
  SendMessageA(meter, kMeterSetPosition, 0, 0);
  SendMessageA(meter, kMeterSetRange, kMeterRange, 0);
  MeterTimer = 0;
  if (static_cast<LONG>(ParameterBlock.EndRecordOffset) < kMeterAtOnceOffset &&
      (ParameterBlock.OptionFlags & kOptionSpanned) == 0)
    MeterTimer = SetTimer(dialog, kMeterTimerId, kMeterTimerInterval, nullptr);
  if (MeterTimer == 0) ShowMeterInsteadOfStatus(dialog, meter);
}

void RepaintDialog() {
  InvalidateRect(MainDialogWindow, nullptr, FALSE);
  UpdateWindow(MainDialogWindow);
}

// The meter full, then hidden again behind the status line.
void EndProgressDisplay(HWND dialog) {
  if (MeterTimer != 0) KillTimer(dialog, kMeterTimerId);
  MeterTimer = 0;
  SendDlgItemMessageA(dialog, kMeterId, kMeterSetPosition, kMeterRange, 0);
  RepaintDialog();
  HWND meter = GetDlgItem(dialog, kMeterId);
  if (meter != nullptr && MeterShown == 1) {
    ShowWindow(meter, SW_HIDE);
    HWND statusLine = GetDlgItem(dialog, kStatusLineId);
    if (statusLine != nullptr) ShowWindow(statusLine, SW_SHOW);
  }
  RepaintDialog();
  SetDlgItemTextA(dialog, kStatusLineId, "");
}

// With the command check box set: the command starts from the target folder and the
// dialog ends, also when the command failed to start. When the folder cannot be made
// the current one, nothing starts and the dialog stays.
void RunCommandWhenChecked(HWND dialog) {
  if (SendDlgItemMessageA(dialog, kCommandCheckId, BM_GETCHECK, 0, 0) == 0) return;
  if (TargetFolder[0] == '\0' || ChangeToFolder(TargetFolder) != 0) {
    MessageBoxA(MainDialogWindow, MessageText(kFolderChangeMessage), kProgramTitle, MB_OK);
    return;
  }
  if (Command[0] != '\0') RunCommand(Command, CommandArguments, kRunThroughShell);
  EndDialog(dialog, 1);
}

void ReportSuccess(HWND dialog) {
  char text[kResultTextSize];
  FormatText(text, sizeof text, MessageText(kSuccessMessage), ExtractionState.FilesExtracted);
  SetDlgItemTextA(dialog, kStatusLineId, text);
  if (Unattended != 1) MessageBoxA(MainDialogWindow, text, kProgramTitle, MB_OK);
  RunCommandWhenChecked(dialog);
  // Unattended: the dialog ends through Close once this command has returned.
  if (Unattended == 1) PostMessageA(dialog, WM_COMMAND, kCloseButtonId, 0);
}

}  // namespace

INT_PTR RunUnzip(HWND dialog) {
  // Cancel at the password question: no run, and nothing of the dialog changes.
  if (AskPassword(dialog) == 0) return 1;
  PrepareProgressDisplay(dialog);
  ExtractionState.BytesDone = 0;
  ExtractionState.BytesAtLastUpdate = 0;
  ExtractionState.PositionAtLastUpdate = 0;
  ExtractionState.FilesExtracted = 0;
  const int result = RunExtraction();
  EndProgressDisplay(dialog);
  if (result != 0) {
    SetDlgItemTextA(dialog, kStatusLineId, MessageText(kAbortedMessage));
    EndDialog(dialog, 1);
  } else {
    ReportSuccess(dialog);
  }
  return 0;
}
