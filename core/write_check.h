// The check after every write of the output buffer, and the run's contact with
// the user between writes.
#pragma once
#include <stdint.h>

// Milliseconds between two drains of the message queue during a run.
constexpr uint32_t kDrainInterval = 20;

// A failed or short write (written is -1 or differs from OutputCount) ends the run
// with the write-error box naming DisplayName. Otherwise drains the message queue,
// when kDrainInterval has passed since the last drain or when this was the member's
// last write, and ends the run (code 2, no box) when the user confirms an abort.
void CheckWrite(int32_t written, int lastWriteOfMember);

// After a member whose last write was a full buffer (its size a multiple of the
// buffer's): drains the queue when that write's drain was left for later, so a click
// in a run's last moments still reaches the abort question.
void DrainAfterMembersLastWrite();
