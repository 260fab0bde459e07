// The box for an archive read that delivered fewer bytes than asked for.
#include <windows.h>

#include "core/platform.h"
#include "core/program_words.h"
#include "core/text_format.h"
#include "core/windows/program_state.h"

namespace {
constexpr int kReadErrorMessage = 36;  // "Error reading %s.  Possible cause: bad disk or file transfer error."
constexpr uint32_t kSuffixSize = 32;
}  // namespace

void ReadError(int code) {
  char suffix[kSuffixSize];
  FormatText(suffix, sizeof suffix, " <%d>", code);
  const uint32_t length =
      FormatText(MessageScratch, kMessageScratchSize, MessageText(kReadErrorMessage), ProgramPath);
  CopyText(MessageScratch + length, kMessageScratchSize - length, suffix);
  FatalError(MessageScratch);
}
