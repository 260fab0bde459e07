/*
 * Ends the core's work on a failure: FatalError shows its text in a stop-icon box over the main
 * dialog, and JumpToAbortPoint stores the code in AbortCode and jumps to the buffer
 * ActiveAbortPoint names, or exits with 0 when none is set.
 */
#include "core/windows/fatal_error.h"

#include "core/windows/program_state.h"

extern const char kProgramTitle[] = "Tarvel Self-Extractor";
extern const char kHeaderCorruptText[] =
    "Tarvel Self-Extractor header corrupt.  Possible cause:  bad disk or file transfer error";

AbortPointBuffer* ActiveAbortPoint;
volatile int AbortCode;

void JumpToAbortPoint(int code) {
  AbortCode = code;
  if (ActiveAbortPoint == nullptr) ExitProcess(0);
  // The setjmp there returns 1 rather than the code, so the establishing function reads AbortCode.
  __builtin_longjmp(*ActiveAbortPoint, 1);
}

void FatalError(const char* text) {
  MessageBoxA(MainDialogWindow, text, kProgramTitle, MB_ICONERROR);
  JumpToAbortPoint(2);
}

void HeaderCorrupt() {
  FatalError(kHeaderCorruptText);
}

void AbortExtraction() {
  JumpToAbortPoint(2);
}
