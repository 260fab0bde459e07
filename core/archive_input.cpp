#include "core/archive_input.h"

#include "core/platform.h"
#include "core/spanned_volumes.h"

namespace {

// The position and the archive's end; false when either cannot be had. Leaves the
// position at the end.
bool MeasureRest(int32_t* here, int32_t* end) {
  *here = SeekArchive(0, kSeekFromCurrent);
  *end = SeekArchive(0, kSeekFromEnd);
  return *here >= 0 && *end >= 0;
}

}  // namespace

void ReadRecord(void* buffer, uint32_t count, int readErrorCode) {
  const int32_t got = ReadArchive(buffer, count);
  if (got < 0 || static_cast<uint32_t>(got) != count) ReadError(readErrorCode);
}

void ReadRecordAcrossVolumes(void* buffer, uint32_t count, int readErrorCode, int againCode) {
  if (!SpannedSet) {
    ReadRecord(buffer, count, readErrorCode);
    return;
  }
  const int32_t got = ReadArchive(buffer, count);
  if (got >= 0 && static_cast<uint32_t>(got) == count) return;
  MountVolume(static_cast<uint16_t>(CurrentVolume + 1), ExeVolumes);
  ReadRecord(buffer, count, againCode);
}

int SkipForward(uint32_t count) {
  if (count == 0) return 1;
  int32_t here = 0;
  int32_t end = 0;
  if (!MeasureRest(&here, &end)) return 0;
  // In 64 bits: a size near 4 GiB never wraps around to a position behind us.
  const uint64_t target = static_cast<uint64_t>(here) + count;
  if (target > static_cast<uint64_t>(end)) return 0;
  return SeekArchive(static_cast<int32_t>(target), kSeekFromStart) == static_cast<int32_t>(target);
}

void SkipOrFail(uint32_t count, int readErrorCode) {
  if (!SkipForward(count)) ReadError(readErrorCode);
}

int ArchiveHolds(uint32_t count) {
  if (count == 0) return 1;
  int32_t here = 0;
  int32_t end = 0;
  const bool measured = MeasureRest(&here, &end);
  if (here >= 0) SeekArchive(here, kSeekFromStart);
  return measured && static_cast<uint64_t>(here) + count <= static_cast<uint64_t>(end) ? 1 : 0;
}
