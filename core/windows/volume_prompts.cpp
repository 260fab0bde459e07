// The drive's volume label and the two disk prompts of a spanned set. Before the
// main dialog exists the prompts have no owner window.
#include <windows.h>

#include "core/platform.h"
#include "core/windows/fatal_error.h"
#include "core/windows/program_state.h"

int ReadVolumeLabel(const char* root, char* label, uint32_t size) {
  return GetVolumeInformationA(root, label, size, nullptr, nullptr, nullptr, nullptr, 0) ? 1 : 0;
}

int AskAbortRetryIgnore(const char* text) {
  switch (MessageBoxA(MainDialogWindow, text, kProgramTitle, MB_ABORTRETRYIGNORE | MB_ICONQUESTION)) {
    case IDRETRY:
      return kAnswerRetry;
    case IDIGNORE:
      return kAnswerIgnore;
    default:
      return kAnswerAbort;
  }
}

int AskOkCancel(const char* text) {
  return MessageBoxA(MainDialogWindow, text, kProgramTitle, MB_OKCANCEL) == IDOK ? 1 : 0;
}
