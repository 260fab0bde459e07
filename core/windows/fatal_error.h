// Fatal errors and the AbortPoint. Every failure that ends the core's work shows
// a stop-icon box and jumps to the AbortPoint in force; the failing call never
// returns.
//
// The AbortPoint is a context saved with __builtin_setjmp (five words). A function
// that establishes one keeps the one in force, points ActiveAbortPoint at its own
// buffer, and puts the kept one back whenever it leaves:
//
//   AbortPointBuffer point;
//   AbortPointBuffer* kept = ActiveAbortPoint;
//   int code = 0;
//   if (__builtin_setjmp(point) == 0) {
//     ActiveAbortPoint = &point;
//     ...                      // the guarded work
//   } else {
//     code = AbortCode;        // 1 or 2; locals changed after the setjmp must be volatile
//   }
//   ActiveAbortPoint = kept;
//
// WinMain holds the start-up AbortPoint until the main dialog opens. While the
// dialog runs and no extraction run holds one, ActiveAbortPoint is null: a jump
// then ends the process with exit code 0 instead of unwinding through the
// dialog manager's frames.
#pragma once
#include "core/platform.h"   // FatalError, HeaderCorrupt, AbortExtraction, JumpToAbortPoint, ReadError

extern const char kProgramTitle[];       // "Tarvel Self-Extractor"
extern const char kHeaderCorruptText[];

typedef void* AbortPointBuffer[5];
extern AbortPointBuffer* ActiveAbortPoint;
extern volatile int AbortCode;           // the code of the last jump
