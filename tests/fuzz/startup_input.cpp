// Start-up over the program's own file (layout in fuzz_inputs.h): the header check,
// the message table and the configuration block, read in the order and with the
// limits of the program's start-up (core/windows/startup.cpp and the loaders it
// calls), through the portable code that does the work.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/built_in_resources.h"
#include "core/configuration.h"
#include "core/extraction_state.h"
#include "core/header_check.h"
#include "core/member_data.h"
#include "core/message_table_check.h"
#include "core/parameter_block.h"
#include "core/platform.h"
#include "core/program_words.h"
#include "tests/fuzz/fuzz_inputs.h"
#include "tests/fuzz/run_checks.h"
#include "tests/host/host_platform.h"

namespace fuzz_inputs {

namespace {

constexpr uint32_t kLargestHeaderCopy = 1 << 20;  // beyond it the program's block is not had
constexpr uint8_t kGuardFirst = 0xDE;
constexpr uint8_t kGuardSecond = 0xAD;

uint32_t Read32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// The CRC-32 (zlib's) of the header region as the check defines it: the first
// headerLength bytes from offset 0, or from the section table with option 0x800, the 4
// bytes after the first marker counted as zero. False when the file's layout gives no
// such region: the file is shorter than the header length, the marker is not in it,
// the parameter block does not end inside it, the section table lies outside it.
bool RegionCrc(const Bytes& file, const ParameterBlockRecord& block, uint32_t* crc) {
  const uint32_t length = block.HeaderLength;
  if (length > file.size() || length < kMarkerSize) return false;
  const uint8_t* const end = file.data() + length;
  const uint8_t* const marker = std::search(file.data(), end, block.Marker, block.Marker + kMarkerSize);
  if (marker == end) return false;
  const size_t at = static_cast<size_t>(marker - file.data());
  if (length - at < kParameterBlockSize) return false;
  Bytes copy(file.begin(), file.begin() + length);
  std::fill_n(copy.begin() + static_cast<std::ptrdiff_t>(at + kHeaderCrcFieldOffset), 4, 0);
  uint64_t start = 0;
  if (block.OptionFlags & kOptionCrcFromSectionTable) {
    if (length < 64) return false;
    start = uint64_t{Read32(copy.data() + 60)} + 248;
    if (start >= length) return false;
  }
  *crc = static_cast<uint32_t>(crc32(0, copy.data() + start, static_cast<uInt>(length - start)));
  return true;
}

// The header check as start-up makes it: a copy of header-length bytes read from the
// file. 0: passed.
int CheckHeader(const Bytes& file, const ParameterBlockRecord& block) {
  const uint32_t length = block.HeaderLength;
  if (length < kMarkerSize || length > kLargestHeaderCopy) return 1;
  uint8_t* copy = static_cast<uint8_t*>(std::calloc(length, 1));
  const uint32_t read = static_cast<uint32_t>(std::min<size_t>(length, file.size()));
  std::memcpy(copy, file.data(), read);
  const int corrupt = VerifyHeaderCopy(copy, read, length, block.HeaderCrc32, block.Marker, block.OptionFlags);
  std::free(copy);
  return corrupt;
}

// The message table as start-up loads it from the stored table: "" when it is refused
// or sound, else what its soundness let through.
std::string LoadMessageTable(const uint8_t* stored, bool* loaded) {
  uint8_t* work = static_cast<uint8_t*>(std::calloc(kMessageBlockSize, 1));
  work[kMessageInflateRoom] = kGuardFirst;
  work[kMessageInflateRoom + 1] = kGuardSecond;
  uint32_t produced = 0;
  const int result = InflateInMemory(stored + kOffsetTableSize, MessageTableStoredSize - kOffsetTableSize, work,
                                     kMessageInflateRoom, &produced);
  std::string problem;
  if (work[kMessageInflateRoom] != kGuardFirst || work[kMessageInflateRoom + 1] != kGuardSecond ||
      produced > kMessageInflateRoom)
    problem = "the message table was inflated past its room";
  *loaded = problem.empty() && !(result != 0 && produced >= kMessageInflateRoom) &&
            MessageTableIsSound(stored, work, produced);
  if (*loaded) {
    // What the program then relies on: every text ends inside the text area, and the
    // dialog's copy of the template stays inside the block.
    const uint32_t textEnd = MessageTableOffset(stored, kMainDialogEntry);
    for (int number = 0; number < kMessageTextCount && problem.empty(); ++number) {
      const uint32_t at = MessageTableOffset(stored, number);
      if (at >= textEnd || std::memchr(work + at, 0, textEnd - at) == nullptr)
        problem = "message " + std::to_string(number) + " does not end inside the text area";
    }
    if (textEnd + kMainDialogCopySize > kMessageBlockSize) problem = "the dialog template runs past the table";
  }
  std::free(work);
  return problem;
}

bool EndsInside(const std::vector<char>& buffer) {
  return std::memchr(buffer.data(), 0, buffer.size()) != nullptr;
}

// The configuration block as start-up reads it from the file.
std::string LoadConfiguration(const Bytes& file, const ParameterBlockRecord& block) {
  const uint32_t offset = block.ConfigurationOffset;
  if (offset == 0) return "";
  if (offset > block.HeaderLength || block.HeaderLength - offset > kConfigurationBlockRoom) return "";
  const uint32_t length = block.HeaderLength - offset;
  if (uint64_t{offset} + length > file.size()) return "";  // a short read: header corrupt
  const Bytes stored(file.begin() + offset, file.begin() + offset + length);

  // Each buffer exactly as large as the program's, zero-filled as start-up leaves them.
  std::vector<char> folder(kTargetFolderSize), command(257), arguments(257), caption(65), about(516), info(512);
  char* prePrompt = nullptr;
  const ConfigurationDestinations to = {folder.data(),  command.data(), arguments.data(),
                                        &prePrompt,     caption.data(), about.data(),
                                        info.data(),    (block.OptionFlags & kOptionUseCaption) != 0};
  const ConfigurationResult result = UnpackConfiguration(stored.data(), length, to);
  if (std::getenv("TARVEL_FUZZ_TRACE") != nullptr)
    std::fprintf(stderr, "configuration: result %d, folder \"%s\", command \"%s\"\n", result, folder.data(),
                 command.data());
  std::string problem;
  if (ExtractionState.MemoryMode != 0) problem = "memory mode left on after the configuration";
  if (result == kConfigurationTaken) {
    for (const std::vector<char>* buffer : {&folder, &command, &arguments, &caption, &about, &info})
      if (!EndsInside(*buffer)) problem = "a configuration string does not end inside its buffer";
    if (prePrompt != nullptr && std::memchr(prePrompt, 0, kPrePromptSize) == nullptr)
      problem = "the pre-prompt does not end inside its block";
  } else {
    // A refused block writes nothing.
    if (prePrompt != nullptr || folder[0] || command[0] || arguments[0] || caption[0] || about[0] || info[0])
      problem = "a refused configuration block left strings behind";
  }
  if (prePrompt != nullptr) FreeAllocated(prePrompt);
  return problem;
}

}  // namespace

std::string RunStartupInput(const uint8_t* data, size_t size) {
  if (size < 1) return "";
  const bool mend = (data[0] & 1) != 0;
  Bytes file(data + 1, data + size);
  if (file.size() < kImageTableAt + MessageTableStoredSize) return "";  // no image to start from
  run_checks::PrepareProcess();

  ParameterBlockRecord block;
  std::memcpy(&block, file.data() + kImageBlockAt, sizeof block);
  uint32_t crc = 0;
  if (mend && block.HeaderCrc32 != 0 && RegionCrc(file, block, &crc)) {
    block.HeaderCrc32 = crc;
    std::memcpy(file.data() + kImageBlockAt + kHeaderCrcFieldOffset, &crc, 4);
  }
  if (block.HeaderCrc32 != 0) {
    // The check must pass exactly when the region's CRC-32 is the stored one.
    const bool shouldPass = RegionCrc(file, block, &crc) && crc == block.HeaderCrc32;
    const bool passed = CheckHeader(file, block) == 0;
    if (std::getenv("TARVEL_FUZZ_TRACE") != nullptr)
      std::fprintf(stderr, "header check: %s\n", passed ? "passed" : "refused");
    if (passed != shouldPass)
      return passed ? "the header check passed a header whose CRC-32 differs" : "the header check refused a sound header";
    if (!passed) return "";
  }

  bool loaded = false;
  std::string problem = LoadMessageTable(file.data() + kImageTableAt, &loaded);
  if (std::getenv("TARVEL_FUZZ_TRACE") != nullptr)
    std::fprintf(stderr, "message table: %s\n", loaded ? "loaded" : "refused");
  if (!problem.empty() || !loaded) return problem;
  return LoadConfiguration(file, block);
}

}  // namespace fuzz_inputs
