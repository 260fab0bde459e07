// The progress meter's position during a run: the share of the archive's total
// uncompressed size that has gone through full output buffers.
#pragma once
#include <stdint.h>

// The meter position: done * 100 / total when the total is below 100, else
// done / (total / 100), cut to 16 bits. A total of 0 keeps it at 0.
uint16_t ProgressPosition(uint32_t done, uint32_t total);

// The position of the run: BytesDone against the archive's total uncompressed size.
uint16_t CurrentProgressPosition();

// At most once per 65536 counted bytes, and only when the position has changed
// since the last repaint: moves the meter and repaints the dialog.
void UpdateProgressDisplay();
