/*
 * Turns counted bytes into a meter position and limits repaints, keeping the last counted bytes
 * and position in ExtractionState.
 */
#include "core/progress.h"

#include "core/extraction_state.h"
#include "core/parameter_block.h"
#include "core/platform.h"

namespace {
constexpr uint32_t kBytesBetweenUpdates = 65536;
}

uint16_t ProgressPosition(uint32_t done, uint32_t total) {
  if (total == 0) return 0;
  // Dividing the total first keeps done * 100 from overflowing; below 100 that divisor would be 0.
  // Example: done 5000 and total 20000 give 5000 / 200 = 25.
  const uint32_t position = total < 100 ? done * 100 / total : done / (total / 100);
  return static_cast<uint16_t>(position);
}

uint16_t CurrentProgressPosition() {
  return ProgressPosition(ExtractionState.BytesDone, ParameterBlock.TotalUncompressedSize);
}

void UpdateProgressDisplay() {
  ExtractionStateRecord& s = ExtractionState;
  if (s.BytesDone - s.BytesAtLastUpdate < kBytesBetweenUpdates) return;
  s.BytesAtLastUpdate = s.BytesDone;
  // A repaint costs far more than a buffer's write; the same position would paint
  // the same pixels.
  const uint16_t position = CurrentProgressPosition();
  if (position == s.PositionAtLastUpdate) return;
  s.PositionAtLastUpdate = position;
  ShowProgress(position);
}
