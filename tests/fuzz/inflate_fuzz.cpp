// libFuzzer target for the Deflate decoder: every input is decoded in memory mode
// into a small exact-size block and in file mode through the host sink, and compared
// with zlib's raw inflate both ways: a stream that either one accepts, the other
// accepts with the same output.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/crc32.h"
#include "core/extraction_state.h"
#include "core/member_data.h"
#include "decoder/inflate.h"
#include "tests/host/host_platform.h"

namespace {

constexpr uint32_t kRoom = 3000;

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "inflate_fuzz: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint8_t> window(kWindowAllocation, 0);
  static bool ready = false;
  if (!ready) {
    InflateWindow = window.data();
    BuildCrcTable();
    ready = true;
  }
  const std::vector<uint8_t> input(data, data + size);

  // Memory mode: a heap block of exactly kRoom bytes, so any write past it is caught.
  uint8_t* block = static_cast<uint8_t*>(std::malloc(kRoom));
  uint32_t produced = 0;
  int memoryResult = InflateInMemory(input.data(), static_cast<uint32_t>(size), block, kRoom, &produced);
  Check(memoryResult >= 0 && memoryResult <= 2, "memory-mode result out of range");
  Check(produced <= kRoom, "memory mode produced more than its room");
  std::vector<uint8_t> memoryOutput(block, block + produced);
  std::free(block);

  // File mode through the host sink.
  host_io::Reset(input);
  int fileResult = Inflate();
  Check(fileResult >= 0 && fileResult <= 2, "file-mode result out of range");
  std::vector<uint8_t> fileOutput = host_io::written;
  fileOutput.insert(fileOutput.end(), ExtractionState.OutputBuffer,
                    ExtractionState.OutputBuffer + ExtractionState.OutputCount);
  for (int flushed : host_io::flush_sizes) Check(flushed == 2048, "a flush other than 2048 bytes");

  if (fileResult == 0) {
    if (fileOutput.size() <= kRoom) {
      Check(memoryResult == 0, "memory mode failed where file mode succeeded");
      Check(memoryOutput == fileOutput, "memory and file output differ");
    } else {
      Check(memoryResult == 1, "memory mode did not report the cut");
      Check(std::memcmp(memoryOutput.data(), fileOutput.data(), kRoom) == 0 && produced == kRoom,
            "memory output is not the head of the stream");
    }
  }

  // zlib as the reference, both ways: what either decodes completely, the other decodes
  // completely too, to the same bytes.
  z_stream z{};
  inflateInit2(&z, -15);
  std::vector<uint8_t> reference(fileOutput.size() + 1);
  z.next_in = const_cast<Bytef*>(input.data());
  z.avail_in = static_cast<uInt>(size);
  z.next_out = reference.data();
  z.avail_out = static_cast<uInt>(reference.size());
  int zlibResult = inflate(&z, Z_FINISH);
  size_t referenceSize = z.total_out;
  inflateEnd(&z);
  reference.resize(referenceSize);
  if (zlibResult == Z_STREAM_END) {
    Check(fileResult == 0, "zlib decodes a stream that this decoder refuses");
    Check(reference == fileOutput, "output differs from zlib's");
  }
  if (fileResult == 0) {
    Check(zlibResult == Z_STREAM_END, "this decoder accepts a stream that zlib refuses");
    Check(reference == fileOutput, "output differs from zlib's");
  }
  return 0;
}
