// How a disk of a spanned set is recognised: its volume label begins with
// "PKBACK#" and holds the disk's number after its first space or period.
#pragma once
#include <stdint.h>

// The room for a volume label, NUL included.
constexpr uint32_t kVolumeLabelSize = 32;

// The disk number that a NUL-terminated volume label names (0 to 65535), or -1 when
// the label names no disk of the set: the prefix missing (the letter case counts),
// no space or period, no digit after it, or digits that overflow 16 bits.
int32_t LabelVolumeNumber(const char* label);
