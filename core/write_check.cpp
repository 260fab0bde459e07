#include "core/write_check.h"

#include "core/extraction_state.h"
#include "core/platform.h"
#include "core/program_words.h"
#include "core/text_format.h"

namespace {

constexpr int kWriteErrorMessage = 35;  // "Error writing to %s.  Possible cause: disk full."

// When the queue was last drained. Each empty-queue check costs a round trip to the
// window system, so a run of many small writes drains only now and then.
uint32_t LastDrain;
// 1 when the last write left its drain for later.
int DrainOwed;

void Drain(uint32_t now) {
  LastDrain = now;
  DrainOwed = 0;
  if (PumpAndCheckAbort() == 1) JumpToAbortPoint(2);
}

}  // namespace

void CheckWrite(int32_t written, int lastWriteOfMember) {
  if (written == -1 || written != ExtractionState.OutputCount) {
    FormatText(MessageScratch, kMessageScratchSize, MessageText(kWriteErrorMessage), DisplayName);
    FatalError(MessageScratch);
  }
  const uint32_t now = TickCount();
  if (!lastWriteOfMember && now - LastDrain < kDrainInterval) {
    DrainOwed = 1;
    return;
  }
  Drain(now);
}

void DrainAfterMembersLastWrite() {
  if (DrainOwed) Drain(TickCount());
}
