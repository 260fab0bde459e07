#include "tests/fuzz/run_checks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "core/archive_walk.h"
#include "core/crc32.h"
#include "core/extraction_state.h"
#include "core/member_data.h"
#include "core/platform.h"
#include "core/record_signatures.h"
#include "core/traditional_decryption.h"
#include "decoder/inflate.h"
#include "tests/fuzz/windows_path.h"
#include "tests/host/host_platform.h"

namespace run_checks {

namespace {

constexpr size_t kPasswordRoom = 12;
char password[kPasswordRoom + 1];

// The read-error codes that the readers raise.
bool IsReadErrorCode(int code) {
  for (int known : {1, 2, 3, 4, 6, 7, 8, 9, 14})
    if (code == known) return true;
  return false;
}

std::string PathProblem(const std::string& targetFolder) {
  for (const host_io::PathRequest& request : host_io::path_requests) {
    // The target folder's own path counts as inside: a file asked for there cannot be
    // created, since the run has made the folder first.
    bool fine = true;
    if (request.what == "mkdir") {
      fine = windows_path::IsInside(request.path, targetFolder, true) ||
             windows_path::IsOnTheWayTo(request.path, targetFolder);
    } else if (request.what == "create" || request.what == "times") {
      fine = windows_path::IsInside(request.path, targetFolder, true);
    }
    if (!fine) return request.what + " outside the target folder " + targetFolder + ": " + request.path;
  }
  return "";
}

// With TARVEL_FUZZ_TRACE set, how each run ended and what the platform was asked.
void Trace(const Outcome& outcome) {
  std::fprintf(stderr, "run: code %d%s, read error %d, %d file(s) extracted, %llu platform calls\n", outcome.code,
               outcome.looping ? " (stopped: too many calls)" : "", outcome.readError,
               static_cast<int>(ExtractionState.FilesExtracted),
               static_cast<unsigned long long>(host_io::platform_calls));
  if (!outcome.text.empty()) std::fprintf(stderr, "  box: %s\n", outcome.text.c_str());
  for (const host_io::PathRequest& request : host_io::path_requests)
    if (request.what != "query") std::fprintf(stderr, "  %s %s\n", request.what.c_str(), request.path.c_str());
  for (const std::string& prompt : host_io::prompts) std::fprintf(stderr, "  prompt %s\n", prompt.c_str());
}

// The platform calls that a run over an input of `size` bytes may make.
uint64_t CallLimit(size_t size) {
  // Measured over the seeds and the corpora of 35-minute runs, one run made at most 1.9
  // platform calls per input byte, counting 256 bytes more for the fixed costs of a run:
  // Deflate output of up to 1 KiB per input byte costs three calls (write, clock, pump)
  // per 2048-byte buffer, and a name of one-letter folders queries and makes each of
  // them. 16 leaves eight times that and still stops a loop after at most
  // 16 x (8192 + 256) calls, well inside a second, long before libFuzzer's timeout.
  return 16 * (static_cast<uint64_t>(size) + 256);
}

// Gets the next run ready as the Unzip command does: the run's counts back to 0.
void PrepareNextRun() {
  ExtractionState.BytesDone = 0;
  ExtractionState.BytesAtLastUpdate = 0;
  ExtractionState.PositionAtLastUpdate = 0;
  ExtractionState.FilesExtracted = 0;
}

// Leaves nothing of the input behind: no password.
void EndInput() {
  EnteredPassword = nullptr;
  std::memset(password, 0, sizeof password);
  host_io::prompt_hook = nullptr;
}

}  // namespace

void PrepareProcess() {
  static std::vector<uint8_t> window(kWindowAllocation, 0);
  static bool ready = false;
  if (ready) return;
  InflateWindow = window.data();
  BuildCrcTable();
  FormRecordSignatures();
  // An empty block with the fixed codes: their tables are built now and kept.
  const uint8_t emptyFixedBlock[] = {0x03, 0x00};
  uint8_t out[1];
  uint32_t produced = 0;
  InflateInMemory(emptyFixedBlock, sizeof emptyFixedBlock, out, sizeof out, &produced);
  ready = true;
}

void ScriptOverwriteAnswers(uint8_t answers) {
  host_io::overwrite_answers.clear();
  for (int i = 0; i < 4; ++i) {
    const int pick = (answers >> (2 * i)) & 3;
    host_io::overwrite_answers.push_back(pick == 1 ? kAnswerNo : pick == 2 ? kAnswerCancel : kAnswerYes);
  }
}

void EnterPasswordAndCodePage(const uint8_t* lengthAndBytes) {
  static const int kCodePages[4] = {0, 932, 950, 0};
  host_io::code_page = kCodePages[(lengthAndBytes[0] >> 4) & 3];
  const size_t length = (lengthAndBytes[0] & 0x0Fu) % (kPasswordRoom + 1);
  std::memset(password, 0, sizeof password);
  std::memcpy(password, lengthAndBytes + 1, length);
  EnteredPassword = password[0] != '\0' ? password : nullptr;
}

Outcome Run(uint64_t callLimit) {
  const std::set<void*> before = host_io::live_blocks;
  host_io::call_limit = host_io::platform_calls + callLimit;
  ExtractionState.ExtractionRunning = 1;
  Outcome outcome;
  try {
    WalkArchiveFromStart();
  } catch (const host_io::RunEnded& ended) {
    outcome.code = ended.code;
    outcome.text = ended.text;
    outcome.readError = ended.readErrorCode;
    CloseOutputFile();
  } catch (const host_io::OutOfMemory&) {
    outcome.code = 2;
    outcome.text = "not enough memory";
    CloseOutputFile();
  } catch (const host_io::TooManyCalls&) {
    outcome.code = 2;
    outcome.looping = true;
    CloseOutputFile();
  }
  host_io::call_limit = 0;
  ForgetKeys();
  ExtractionState.ExtractionRunning = 0;

  std::vector<void*> left;
  for (void* block : host_io::live_blocks)
    if (before.count(block) == 0) left.push_back(block);
  outcome.blocksLeft = left.size();
  for (void* block : left) FreeAllocated(block);
  if (std::getenv("TARVEL_FUZZ_TRACE") != nullptr) Trace(outcome);
  return outcome;
}

std::string Problems(const Outcome& outcome, const std::string& targetFolder) {
  const std::string path = PathProblem(targetFolder);
  if (!path.empty()) return path;
  if (outcome.looping)
    return "more platform calls than the input can justify (" + std::to_string(host_io::platform_calls) + ")";
  switch (outcome.code) {
    case 0:
      if (host_io::short_reads_on_volume != 0) return "the run ended with 0 after a read came up short";
      if (ExtractionState.OutputFile != 0) return "the run ended with 0 and an output file open";
      if (outcome.blocksLeft != 0) return "the run ended with 0 and memory still allocated";
      return "";
    case 1:
      if (host_io::user_gave_up != 1) return "the run ended with 1 without Cancel at the overwrite question";
      return "";
    case 2:
      if (outcome.text.empty() && host_io::user_gave_up != 2)
        return "the run ended with 2 without a box and without the user's abort";
      if (outcome.readError != 0 && !IsReadErrorCode(outcome.readError))
        return "read error with the unknown code " + std::to_string(outcome.readError);
      return "";
    default:
      return "the run ended with the code " + std::to_string(outcome.code);
  }
}

std::string RunOnceOrTwice(size_t inputSize, const std::string& targetFolder, bool secondRun) {
  const uint64_t limit = CallLimit(inputSize);
  Outcome outcome = Run(limit);
  std::string problems = Problems(outcome, targetFolder);
  if (problems.empty() && outcome.code == 0 && secondRun) {
    PrepareNextRun();
    outcome = Run(limit);
    problems = Problems(outcome, targetFolder);
  }
  EndInput();
  return problems;
}

}  // namespace run_checks
