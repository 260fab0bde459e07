#include "core/archive_input.h"

#include "core/memory_helpers.h"
#include "core/platform.h"
#include "core/record_signatures.h"
#include "core/spanned_volumes.h"

namespace {

// The position and the bytes from it to the file's end; false when either cannot be
// had. Leaves the position at the end.
bool MeasureRest(int32_t* here, uint32_t* rest) {
  *here = SeekArchive(0, kSeekFromCurrent);
  const int32_t end = SeekArchive(0, kSeekFromEnd);
  if (*here < 0 || end < 0) return false;
  *rest = end > *here ? static_cast<uint32_t>(end - *here) : 0;
  return true;
}

// Moves to count bytes after here, which the file's rest holds.
bool SeekPast(int32_t here, uint32_t count) {
  const int32_t target = here + static_cast<int32_t>(count);
  return SeekArchive(target, kSeekFromStart) == target;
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

void ReadAcrossDisks(void* buffer, uint32_t count, int readErrorCode) {
  uint8_t* next = static_cast<uint8_t*>(buffer);
  int32_t got = ReadArchive(next, count);
  while (SpannedSet && got >= 0 && static_cast<uint32_t>(got) < count) {
    next += got;
    count -= static_cast<uint32_t>(got);
    MountVolume(static_cast<uint16_t>(CurrentVolume + 1), ExeVolumes);
    got = ReadArchive(next, count);
    if (got == 0) ReadError(readErrorCode);
  }
  if (got < 0 || static_cast<uint32_t>(got) != count) ReadError(readErrorCode);
}

int SkipForward(uint32_t count) {
  if (count == 0) return 1;
  int32_t here = 0;
  uint32_t rest = 0;
  // Against the rest of the file: a size near 4 GiB never wraps around to a position
  // behind us.
  if (!MeasureRest(&here, &rest) || count > rest) return 0;
  return SeekPast(here, count) ? 1 : 0;
}

void SkipOrFail(uint32_t count, int readErrorCode) {
  if (!SkipForward(count)) ReadError(readErrorCode);
}

uint32_t SkipWithinFile(uint32_t count, int readErrorCode) {
  int32_t here = 0;
  uint32_t rest = 0;
  if (!MeasureRest(&here, &rest)) ReadError(readErrorCode);
  if (rest <= count) return rest;  // the position stays at the file's end
  if (!SeekPast(here, count)) ReadError(readErrorCode);
  return count;
}

int ArchiveHolds(uint32_t count) {
  if (count == 0) return 1;
  int32_t here = 0;
  uint32_t rest = 0;
  const bool measured = MeasureRest(&here, &rest);
  if (here >= 0) SeekArchive(here, kSeekFromStart);
  return measured && count <= rest ? 1 : 0;
}

int NextRecordFollows(uint8_t* dropped, uint32_t* droppedCount, int readErrorCode) {
  uint8_t bytes[4];
  *droppedCount = 0;
  int32_t got = ReadArchive(bytes, sizeof bytes);
  if (got < 0) got = 0;
  if (SpannedSet && static_cast<uint32_t>(got) < sizeof bytes) {
    CopyBytes(dropped, bytes, static_cast<uint32_t>(got));
    *droppedCount = static_cast<uint32_t>(got);
    MountVolume(static_cast<uint16_t>(CurrentVolume + 1), ExeVolumes);
    got = ReadArchive(bytes, sizeof bytes);
    if (got < 0) got = 0;
  }
  if (got > 0 && SeekArchive(-got, kSeekFromCurrent) < 0) ReadError(readErrorCode);
  if (static_cast<uint32_t>(got) != sizeof bytes || !IsRecordAfterMember(bytes)) return 0;
  // A record that does not fit on a disk is begun again on the next one: bytes left on
  // the old disk belong to it only when they are its start.
  return BytesDiffer(dropped, bytes, *droppedCount) == 0 ? 1 : 0;
}
