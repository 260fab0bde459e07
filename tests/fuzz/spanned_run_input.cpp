// The run over a spanned set (layout in fuzz_inputs.h).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/platform.h"
#include "core/program_words.h"
#include "tests/fuzz/fuzz_inputs.h"
#include "tests/fuzz/reference_reader.h"
#include "tests/fuzz/run_checks.h"
#include "tests/fuzz/spanned_layout.h"
#include "tests/host/host_platform.h"
#include "tests/host/run_harness.h"

namespace fuzz_inputs {

namespace {

// The disk prompts' answers of the current input.
const uint8_t* prompt_answers;
// Index of the next unused byte in prompt_answers, counted up to kSpannedAnswerCount.
size_t prompts_answered;
// Volumes in the current set; prompts number disks from 1, and host_io::inserted counts from 0.
int disk_count;
// Index of the extra disk pushed after the set's volumes; it always equals disk_count, so it is
// the one disk that holds no volume.
int stranger_disk;

// The disk that a prompt asks for: its text's first number.
int WantedDisk(const char* text) {
  while (*text != '\0' && (*text < '0' || *text > '9')) ++text;
  // Digits stop being added once the number reaches 100000, so a long digit string cannot overflow
  // int; a text with no digit gives 0.
  int number = 0;
  for (; *text >= '0' && *text <= '9' && number < 100000; ++text) number = number * 10 + (*text - '0');
  return number;
}

// Each answer byte works in two parts: its low two bits choose which disk goes in, and bits 2 and
// 3 choose the button.
int AnswerDiskPrompt(bool abortRetryIgnore, const char* text) {
  // Once every scripted answer is spent, each later prompt gets abort, or 0, with no change of
  // disk.
  if (prompts_answered == kSpannedAnswerCount) return abortRetryIgnore ? kAnswerAbort : 0;
  const uint8_t answer = prompt_answers[prompts_answered++];
  const int wanted = WantedDisk(text);
  switch (answer & 3) {
    case 0:
      // The disk that was asked for: with 3 disks, a prompt for disk 2 inserts index 1, and a
      // number outside 1 to 3 inserts the stranger disk.
      host_io::inserted = wanted >= 1 && wanted <= disk_count ? wanted - 1 : stranger_disk;
      break;
    case 1:
      // The disk after the one asked for, wrapping around: with 3 disks, asking for 2 inserts
      // index 2 and asking for 3 inserts index 0.
      host_io::inserted = wanted >= 1 ? wanted % disk_count : 0;
      break;
    case 2:
      host_io::inserted = stranger_disk;
      break;
    default:
      // Value 3 leaves whatever disk is already in.
      break;
  }
  // For abort/retry/ignore prompts, 1 means ignore, 2 abort, and 0 or 3 retry; for other prompts,
  // 2 gives 0 and anything else 1. Answer 0x09 inserts the next disk and aborts.
  const int button = (answer >> 2) & 3;
  if (abortRetryIgnore) return button == 1 ? kAnswerIgnore : button == 2 ? kAnswerAbort : kAnswerRetry;
  return button == 2 ? 0 : 1;
}

// Little-endian, two bytes.
uint32_t Read16(const uint8_t* at) { return at[0] | at[1] << 8; }

// Every prompt is answered with the disk it asks for.
int InsertTheDiskAskedFor(bool abortRetryIgnore, const char* text) {
  const int wanted = WantedDisk(text);
  host_io::inserted = wanted >= 1 && wanted <= disk_count ? wanted - 1 : stranger_disk;
  // Always retry, or 1, so every prompt is met with the right disk and never with a refusal.
  return abortRetryIgnore ? kAnswerRetry : 1;
}

// The answers, password, code page and target folder of the input, for a run over the
// archive prepared before.
void TakeTheUsersPart(const uint8_t* data, const std::string& target) {
  // Bit 3 of the settings byte.
  OverwriteWithoutPrompting = (data[0] >> 3) & 1;
  run_checks::ScriptOverwriteAnswers(data[1]);
  // Bytes from 16 on hold the password and code page.
  run_checks::EnterPasswordAndCodePage(data + 16);
  PrepareTargetFolder(target);
}

// run counts from 0 and is shown counting from 1.
std::string Differs(const std::string& what, size_t run) {
  return "run " + std::to_string(run + 1) + " over the volumes differs from the run over the archive in one piece: " + what;
}

// The set split by its rules, run against the archive in one piece. A spanned set
// carries no end record's offset to check the walk's end against, so the run over the
// one piece, which the run over the volumes must match, carries none either
// (run_harness::Prepare leaves it 0), and neither does its reading.
std::string RunAgainstOnePiece(const uint8_t* data, size_t size, const Bytes& archive, const std::string& target) {
  const reference_reader::Reading reading = reference_reader::Read(archive, 0);
  std::vector<size_t> cuts;
  // Three cuts from bytes 2 to 7, each taken modulo size + 5, so a cut can fall up to four bytes
  // past the end; for a 100-byte archive, a raw 500 gives 80.
  for (int i = 0; i < 3; ++i) cuts.push_back(Read16(data + 2 + 2 * i) % (archive.size() + 5));
  const spanned_layout::Set set = spanned_layout::Split(archive, reading, cuts);
  // Bit 6 asks for a second run over the same target.
  const bool secondRun = (data[0] & 0x40) != 0;
  if (std::getenv("TARVEL_FUZZ_TRACE") != nullptr) {
    std::fprintf(stderr, "split by the rules: %zu bytes in one piece; volumes:", set.onePiece.size());
    for (const Bytes& volume : set.volumes) {
      std::fprintf(stderr, "\n ");
      for (uint8_t b : volume) std::fprintf(stderr, " %02x", b);
    }
    std::fprintf(stderr, "\n");
  }

  // The one-piece run comes first, and if it reports problems the volumes are never tried.
  run_harness::Prepare(set.onePiece);
  TakeTheUsersPart(data, target);
  run_checks::Context whole = run_checks::Prepare(target, &set.onePiece, 0);
  const run_checks::Runs onePiece = run_checks::RunOnceOrTwice(size, whole, secondRun);
  if (!onePiece.problems.empty()) return "in one piece: " + onePiece.problems;

  // Bit 0 of the settings is passed on as the set's exe flag.
  run_harness::PrepareSpannedSet(set.volumes, data[0] & 1);
  disk_count = static_cast<int>(set.volumes.size());
  stranger_disk = disk_count;
  // The stranger disk here is unlabelled and empty, and it is only inserted when a prompt names a
  // number outside the set.
  host_io::disks.push_back(host_io::Disk{false, "", {}});
  host_io::prompt_hook = InsertTheDiskAskedFor;
  TakeTheUsersPart(data, target);
  // Both contexts check against set.onePiece, so each run is judged by the same reference bytes.
  run_checks::Context spanned = run_checks::Prepare(target, &set.onePiece, 0);
  const run_checks::Runs volumes = run_checks::RunOnceOrTwice(size, spanned, secondRun);
  if (!volumes.problems.empty()) return "over " + std::to_string(disk_count) + " disks: " + volumes.problems;

  // Differing run counts are reported against run 1.
  if (volumes.outcomes.size() != onePiece.outcomes.size())
    return Differs("one ends with 0, the other with " + std::to_string(volumes.outcomes.back().code), 0);
  for (size_t run = 0; run < volumes.outcomes.size(); ++run) {
    const run_checks::Outcome& a = onePiece.outcomes[run];
    const run_checks::Outcome& b = volumes.outcomes[run];
    if (a.code != b.code || a.text != b.text)
      return Differs("code " + std::to_string(b.code) + " [" + b.text + "], in one piece code " +
                         std::to_string(a.code) + " [" + a.text + "]",
                     run);
    // Files and counts are compared only after a run ended with code 0; for failures, matching
    // code and text is enough.
    if (a.code != 0) continue;
    if (volumes.after[run] != onePiece.after[run]) return Differs("other files", run);
    if (volumes.filesExtracted[run] != onePiece.filesExtracted[run]) return Differs("another count of files", run);
  }
  return "";
}

}  // namespace

// An input shorter than the prefix is no case at all and reports no problem.
std::string RunSpannedInput(const uint8_t* data, size_t size) {
  if (size < kSpannedPrefixSize) return "";
  run_checks::PrepareProcess();
  if (std::getenv("TARVEL_FUZZ_TRACE") != nullptr) std::fprintf(stderr, "input: %zu bytes\n", size);
  const uint8_t settings = data[0];
  const Bytes archive(data + kSpannedPrefixSize, data + size);
  // The code page first: the target folder may be named in it.
  run_checks::EnterPasswordAndCodePage(data + 16);
  // Bits 4 to 6 of byte 8 and its top bit pick the target folder; byte 8 is also the first prompt
  // answer.
  const std::string target = TargetFolderOf(static_cast<uint8_t>((data[8] >> 4) & 7), (data[8] & 0x80) != 0);
  // Bit 7 switches to the comparison against the archive in one piece.
  if (settings & 0x80) return RunAgainstOnePiece(data, size, archive, target);

  // Bits 1 and 2, taken modulo 3, give 2, 3, 4 and then 2 again for the value 3.
  disk_count = 2 + ((settings >> 1) & 3) % 3;
  std::vector<size_t> borders;
  // Each border is taken modulo size + 1, so it lies between 0 and the size; a 10-byte archive
  // with borders 7 and 3 sorts to 3, 7, 10, giving the volumes [0,3), [3,7) and [7,10). Equal
  // borders give empty volumes.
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
  // Bit 5 gives the stranger disk a label; otherwise it is unlabelled.
  if (settings & 0x20) stranger.label = "PKBACK# 009";
  else stranger.labelled = false;
  host_io::disks.push_back(stranger);
  stranger_disk = disk_count;
  // Bit 4 starts the run with the last disk in the drive instead of the first.
  host_io::inserted = (settings & 0x10) ? disk_count - 1 : 0;
  // Answers start at byte 8 and are consumed in order by AnswerDiskPrompt.
  prompt_answers = data + 8;
  prompts_answered = 0;
  host_io::prompt_hook = AnswerDiskPrompt;
  TakeTheUsersPart(data, target);

  // With no one-piece reference here, the checks get nullptr.
  run_checks::Context context = run_checks::Prepare(target, nullptr, 0);
  return run_checks::RunOnceOrTwice(size, context, (settings & 0x40) != 0).problems;
}

}  // namespace fuzz_inputs
