// The overwrite question: Yes, No and Cancel, no icon, Yes the default.
#include <windows.h>

#include "core/platform.h"
#include "core/windows/fatal_error.h"
#include "core/windows/program_state.h"

int AskOverwrite(const char* question) {
  switch (MessageBoxA(MainDialogWindow, question, kProgramTitle, MB_YESNOCANCEL)) {
    case IDYES:
      return kAnswerYes;
    case IDCANCEL:
      return kAnswerCancel;
    default:
      return kAnswerNo;
  }
}
