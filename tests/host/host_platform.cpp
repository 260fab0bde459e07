// The host side of core/platform.h for the unit tests: memory from calloc, and a
// file-mode byte source and sink held in memory (tests/host/host_platform.h).
#include "tests/host/host_platform.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "core/crc32.h"
#include "core/extraction_state.h"

namespace host_io {
std::vector<uint8_t> source;
size_t source_position = 0;
std::vector<uint8_t> written;
std::vector<int> flush_sizes;
int fail_allocation_after = -1;
int live_allocations = 0;

void Reset(const std::vector<uint8_t>& input) {
  source = input;
  source_position = 0;
  written.clear();
  flush_sizes.clear();
  fail_allocation_after = -1;
  ExtractionStateRecord& s = ExtractionState;
  static uint8_t input_buffer[kIoBufferAllocation];
  static uint8_t output_buffer[kIoBufferAllocation];
  s.InputBuffer = input_buffer;
  s.OutputBuffer = output_buffer;
  s.InputCursor = input_buffer;
  s.InputCount = 0;
  s.OutputCursor = output_buffer;
  s.OutputCount = 0;
  s.MemoryMode = 0;
  s.CrcRegister = 0xFFFFFFFFu;
  s.BytesDone = 0;
  MemberHeader.CompressedSize = static_cast<int32_t>(input.size());
}
}  // namespace host_io

void* AllocateZeroed(uint32_t size) {
  if (host_io::fail_allocation_after == 0) return nullptr;
  if (host_io::fail_allocation_after > 0) --host_io::fail_allocation_after;
  void* block = std::calloc(1, size);
  if (block != nullptr) ++host_io::live_allocations;
  return block;
}

void FreeAllocated(void* block) {
  if (block != nullptr) --host_io::live_allocations;
  std::free(block);
}

void FatalOutOfMemory() {
  throw host_io::OutOfMemory();
}

int FillInput() {
  ExtractionStateRecord& s = ExtractionState;
  int32_t left = MemberHeader.CompressedSize;
  if (left <= 0) {
    s.InputCount = 0;
    return 0;
  }
  int n = left < kIoBufferSize ? left : kIoBufferSize;
  std::memcpy(s.InputBuffer, host_io::source.data() + host_io::source_position, n);
  host_io::source_position += n;
  MemberHeader.CompressedSize -= n;
  s.InputCursor = s.InputBuffer;
  s.InputCount = n - 1;
  return n;
}

void WriteOutputBuffer() {
  ExtractionStateRecord& s = ExtractionState;
  s.BytesDone += s.OutputCount;
  UpdateCrc(s.OutputBuffer, s.OutputCount);
  host_io::written.insert(host_io::written.end(), s.OutputBuffer, s.OutputBuffer + s.OutputCount);
  host_io::flush_sizes.push_back(s.OutputCount);
  s.OutputCursor = s.OutputBuffer;
  s.OutputCount = 0;
}
