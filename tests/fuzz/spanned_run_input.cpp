// The run over a spanned set (layout in fuzz_inputs.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/platform.h"
#include "core/program_words.h"
#include "tests/fuzz/fuzz_inputs.h"
#include "tests/fuzz/run_checks.h"
#include "tests/host/host_platform.h"
#include "tests/host/run_harness.h"

namespace fuzz_inputs {

namespace {

// The disk prompts' answers of the current input.
const uint8_t* prompt_answers;
size_t prompts_answered;
int disk_count;
int stranger_disk;

// The disk that a prompt asks for: its text's first number.
int WantedDisk(const char* text) {
  while (*text != '\0' && (*text < '0' || *text > '9')) ++text;
  int number = 0;
  for (; *text >= '0' && *text <= '9' && number < 100000; ++text) number = number * 10 + (*text - '0');
  return number;
}

int AnswerDiskPrompt(bool abortRetryIgnore, const char* text) {
  if (prompts_answered == kSpannedAnswerCount) return abortRetryIgnore ? kAnswerAbort : 0;
  const uint8_t answer = prompt_answers[prompts_answered++];
  const int wanted = WantedDisk(text);
  switch (answer & 3) {
    case 0:
      host_io::inserted = wanted >= 1 && wanted <= disk_count ? wanted - 1 : stranger_disk;
      break;
    case 1:
      host_io::inserted = wanted >= 1 ? wanted % disk_count : 0;
      break;
    case 2:
      host_io::inserted = stranger_disk;
      break;
    default:
      break;
  }
  const int button = (answer >> 2) & 3;
  if (abortRetryIgnore) return button == 1 ? kAnswerIgnore : button == 2 ? kAnswerAbort : kAnswerRetry;
  return button == 2 ? 0 : 1;
}

uint32_t Read16(const uint8_t* at) { return at[0] | at[1] << 8; }

}  // namespace

std::string RunSpannedInput(const uint8_t* data, size_t size) {
  if (size < kSpannedPrefixSize) return "";
  run_checks::PrepareProcess();
  if (std::getenv("TARVEL_FUZZ_TRACE") != nullptr) std::fprintf(stderr, "input: %zu bytes\n", size);
  const uint8_t settings = data[0];
  const Bytes archive(data + kSpannedPrefixSize, data + size);
  disk_count = 2 + ((settings >> 1) & 3) % 3;
  std::vector<size_t> borders;
  for (int i = 0; i < disk_count - 1; ++i) borders.push_back(Read16(data + 2 + 2 * i) % (archive.size() + 1));
  std::sort(borders.begin(), borders.end());
  borders.push_back(archive.size());
  std::vector<Bytes> volumes;
  size_t from = 0;
  for (size_t border : borders) {
    volumes.emplace_back(archive.begin() + static_cast<std::ptrdiff_t>(from),
                         archive.begin() + static_cast<std::ptrdiff_t>(border));
    from = border;
  }

  const int exe = settings & 1;
  run_harness::PrepareSpannedSet(volumes, exe);
  host_io::prompt_answers.clear();
  host_io::Disk stranger;
  if (settings & 0x20) stranger.label = "PKBACK# 009";
  else stranger.labelled = false;
  host_io::disks.push_back(stranger);
  stranger_disk = disk_count;
  host_io::inserted = (settings & 0x10) ? disk_count - 1 : 0;
  prompt_answers = data + 8;
  prompts_answered = 0;
  host_io::prompt_hook = AnswerDiskPrompt;
  OverwriteWithoutPrompting = (settings >> 3) & 1;
  run_checks::ScriptOverwriteAnswers(data[1]);
  run_checks::EnterPasswordAndCodePage(data + 16);

  const std::string target = TargetFolder;
  return run_checks::RunOnceOrTwice(size, target, (settings & 0x40) != 0);
}

}  // namespace fuzz_inputs
