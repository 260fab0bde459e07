/*
 * Runs one extraction under its own abort point. A jump from inside the walk lands in the else
 * branch, which takes the code and closes any open output file; either way the keys are wiped and
 * the outer abort point is restored.
 */
#include "core/windows/run_extraction.h"

#include <windows.h>

#include "core/archive_walk.h"
#include "core/extraction_state.h"
#include "core/traditional_decryption.h"
#include "core/windows/fatal_error.h"
#include "core/windows/file_helpers.h"
#include "core/windows/program_state.h"

int RunExtraction() {
  ExtractionState.ExtractionRunning = 1;
  AbortPointBuffer point;
  AbortPointBuffer* const kept = ActiveAbortPoint;
  int code = 0;
  if (__builtin_setjmp(point) == 0) {
    ActiveAbortPoint = &point;
    SetCursorShape(WaitCursor);
    WalkArchiveFromStart();
  } else {
    code = AbortCode;
    CloseOutputFile();
  }
  // A run that ended in a member's data leaves the keys standing.
  ForgetKeys();
  SetCursorShape(ArrowCursor);
  ExtractionState.ExtractionRunning = 0;
  // Put back last, so no later jump lands in this returned frame.
  ActiveAbortPoint = kept;
  return code;
}
