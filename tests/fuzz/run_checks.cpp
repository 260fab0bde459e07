#include "tests/fuzz/run_checks.h"

#include <zlib.h>

#include <algorithm>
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
#include "core/program_words.h"
#include "core/record_signatures.h"
#include "core/target_path.h"
#include "core/traditional_decryption.h"
#include "decoder/inflate.h"
#include "tests/fuzz/windows_names.h"
#include "tests/fuzz/windows_path.h"
#include "tests/host/host_platform.h"

// Reads past the end of a member's data make no platform call of their own, so a
// decoder or walk that loops over them would be stopped only by libFuzzer's timeout:
// each refill of the byte source counts as a platform call. The programs that run these
// checks link FillInput through this wrapper (-Wl,--wrap=_Z9FillInputv).
extern "C" int __real__Z9FillInputv();
extern "C" int __wrap__Z9FillInputv() {
  host_io::CountPlatformCall();
  return __real__Z9FillInputv();
}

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

// A bare drive, such as "C:", of the target folder's drive: the folder creation looks
// it up before it passes over it.
bool IsTargetsDrive(const std::string& path, const std::string& folder) {
  return path.size() == 2 && path[1] == ':' && folder.size() >= 2 && folder[1] == ':' &&
         windows_path::Resolve(folder).root.compare(0, 1, windows_path::Resolve(path).root, 0, 1) == 0;
}

// Every path the run asked to create, stamp, make or look up: as Windows would make
// it, and inside the folder that the members go under (folders on the way to it may be
// made and looked up). The target folder's own path counts as inside: a file asked for
// there cannot be created, since the run has made the folder first.
std::string PathProblem(const Context& context, const expected_run::Expectation* expected) {
  const std::string folder = expected_run::FolderPart(context.targetFolder);
  for (const host_io::PathRequest& request : host_io::path_requests) {
    if (request.what == "open") continue;  // the volume files of a spanned set
    const bool makesOrLooks = request.what == "mkdir" || request.what == "query";
    const std::string rule = windows_names::BrokenRule(request.path);
    if (!rule.empty() && !(makesOrLooks && IsTargetsDrive(request.path, folder)))
      return request.what + " " + request.path + ", which Windows would not make as it stands: " + rule;
    const bool inside = windows_path::IsInside(request.path, folder, true) ||
                        (makesOrLooks && (windows_path::IsOnTheWayTo(request.path, folder) ||
                                          IsTargetsDrive(request.path, folder)));
    if (!inside) return request.what + " outside the target folder " + context.targetFolder + ": " + request.path;
    const bool makes = request.what == "mkdir" || request.what == "create";
    if (expected != nullptr && makes && expected->mayMake.count(host_io::Key(request.path)) == 0)
      return request.what + " " + request.path + ", which no member up to the one that ends the run may make";
  }
  return "";
}

// The program's target path of each member name, and of the names made from it, is the
// one promised: the same names refused, the same paths made of the others. Slips in a
// rule show here at once, on the names an input holds, instead of waiting for the fuzzer
// to spell a device or a refused character where a name stands.
std::string NameRuleProblem(const Context& context) {
  constexpr size_t kNamesTried = 16;
  // Names met before under the same folder and code page are not tried again: inputs
  // repeat the names of the seeds.
  static std::set<std::string> tried;
  if (tried.size() > 1000000) tried.clear();
  char made[kNameBufferSize];
  for (size_t i = 0; i < context.reading.members.size() && i < kNamesTried; ++i) {
    const std::string& stored = context.reading.members[i].name;
    const std::string asRead = stored.substr(0, stored.find('\0'));
    if (!tried.insert(std::to_string(host_io::code_page) + '|' + context.targetFolder + '|' + asRead).second) continue;
    std::vector<std::string> names = expected_run::NameVariants(asRead);
    names.push_back(asRead);
    for (const std::string& name : names) {
      const std::string promised = expected_run::PromisedPath(context.targetFolder, name, true);
      const bool composed = ComposeTargetPath(name.c_str(), made, sizeof made) != 0;
      if (composed != !promised.empty())
        return "the name rules " + std::string(composed ? "accept" : "refuse") + " the name [" + name +
               "], which Windows " + (composed ? "would not make as it stands" : "makes as it stands");
      if (composed && host_io::Key(made) != host_io::Key(promised))
        return "the name [" + name + "] becomes " + made + ", not " + promised;
    }
  }
  return "";
}

std::string Listed(const reference_reader::Bytes& bytes) {
  std::string text = std::to_string(bytes.size()) + " bytes [";
  for (size_t i = 0; i < bytes.size() && i < 24; ++i) text += (bytes[i] >= 0x20 && bytes[i] < 0x7F) ? char(bytes[i]) : '.';
  return text + (bytes.size() > 24 ? "...]" : "]");
}

// A run that ended with 0 against what the reading says it made.
std::string SuccessProblem(const expected_run::Expectation& expected) {
  if (!expected.mustFail.empty()) return "the run ended with 0, but " + expected.mustFail;
  const expected_run::FileSystem now = FileSystemNow();
  for (const auto& [key, entry] : expected.after) {
    auto found = now.find(key);
    if (found == now.end()) return (entry.folder ? "the folder " : "the file ") + key + " was not made";
    const expected_run::Entry& made = found->second;
    if (made.folder != entry.folder) return key + (entry.folder ? " is not a folder" : " is not a file");
    if (entry.anyHead) {
      const uint32_t crc = static_cast<uint32_t>(crc32(0, made.data.data(), static_cast<uInt>(made.data.size())));
      if (made.data.size() > entry.data.size() || !std::equal(made.data.begin(), made.data.end(), entry.data.begin()) ||
          crc != entry.crc)
        return "the file " + key + " holds " + Listed(made.data) + ", not the head of " + Listed(entry.data) +
               " that a damaged stream gives, with the member's CRC-32";
    } else if (made.data != entry.data) {
      return "the file " + key + " holds " + Listed(made.data) + ", the archive gives " + Listed(entry.data);
    }
    if (made.timesSet != entry.timesSet || made.dosDate != entry.dosDate || made.dosTime != entry.dosTime)
      return "the file " + key + " has other times than its member's";
  }
  for (const auto& [key, entry] : now)
    if (expected.after.count(key) == 0) return key + " was made, but no member gives it";
  if (ExtractionState.FilesExtracted != expected.filesExtracted)
    return "the run counts " + std::to_string(ExtractionState.FilesExtracted) + " file(s) extracted, the archive gives " +
           std::to_string(expected.filesExtracted);
  return "";
}

// With TARVEL_FUZZ_TRACE set, how each run ended and what the platform was asked.
void Trace(const Outcome& outcome, const expected_run::Expectation* expected) {
  if (expected != nullptr)
    std::fprintf(stderr, "expected: %s\n", expected->mustFail.empty() ? "the run may end with 0" : expected->mustFail.c_str());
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

// Gets the next run ready as the Unzip command does: the run's counts back to 0; the
// record of paths starts anew, for the checks of this run alone.
void PrepareNextRun() {
  ExtractionState.BytesDone = 0;
  ExtractionState.BytesAtLastUpdate = 0;
  ExtractionState.PositionAtLastUpdate = 0;
  ExtractionState.FilesExtracted = 0;
  host_io::path_requests.clear();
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
  return outcome;
}

// How the run ended, judged by itself.
std::string EndProblem(const Outcome& outcome) {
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

std::string Problems(const Outcome& outcome, const Context& context, const expected_run::Expectation* expected) {
  const std::string path = PathProblem(context, expected);
  if (!path.empty()) return path;
  if (outcome.looping)
    return "more platform calls than the input can justify (" + std::to_string(host_io::platform_calls) + ")";
  const std::string end = EndProblem(outcome);
  if (!end.empty() || expected == nullptr) return end;
  // The user's abort at the question during a write may end any run.
  if (outcome.code == 2 && outcome.text.empty() && host_io::user_gave_up == 2) return "";
  const std::string ended = "the run ended with " + std::to_string(outcome.code) +
                           (outcome.text.empty() ? "" : " [" + outcome.text + "]") + ", the archive gives " +
                           (expected->end == 0 ? "a run that ends with 0" : expected->mustFail);
  // The box of a walk that ends away from the carried end record, only where the reading
  // ends there: the walk's course does not hang on a damaged stream's bytes.
  if (outcome.code == 2 && outcome.text == expected_run::kDamagedArchiveBox && expected->box != outcome.text)
    return ended;
  if (outcome.code == 2 && !expected->mayFail.empty()) return "";
  if (outcome.code != expected->end) return ended;
  if (outcome.code == 2 && !expected->box.empty() && outcome.text != expected->box) return ended;
  return outcome.code == 0 ? SuccessProblem(*expected) : "";
}

expected_run::FileSystem FileSystemNow() {
  expected_run::FileSystem now;
  for (const auto& [key, entry] : host_io::files) {
    expected_run::Entry& e = now[key];
    e.folder = entry.folder;
    e.data = entry.data;
    e.timesSet = entry.timesSet;
    e.dosDate = entry.dosDate;
    e.dosTime = entry.dosTime;
  }
  return now;
}

Context Prepare(const std::string& targetFolder, const reference_reader::Bytes* archive, uint32_t carriedEnd) {
  Context context;
  context.targetFolder = targetFolder;
  context.archive = archive;
  if (archive != nullptr) context.reading = reference_reader::Read(*archive, carriedEnd);
  context.answers = host_io::overwrite_answers;
  return context;
}

Runs RunOnceOrTwice(size_t inputSize, Context& context, bool secondRun) {
  const uint64_t limit = CallLimit(inputSize);
  Runs runs;
  if (context.archive != nullptr) runs.problems = NameRuleProblem(context);
  if (!runs.problems.empty()) {
    EndInput();
    return runs;
  }
  for (int run = 0; run < (secondRun ? 2 : 1); ++run) {
    if (run > 0) PrepareNextRun();
    expected_run::Expectation expected;
    if (context.archive != nullptr) {
      expected_run::Setup setup;
      setup.targetFolder = context.targetFolder;
      setup.overwriteWithoutPrompting = OverwriteWithoutPrompting != 0;
      setup.password = EnteredPassword != nullptr ? EnteredPassword : "";
      expected = expected_run::Expect(context.reading, setup, FileSystemNow(), context.answers);
    }
    const expected_run::Expectation* expectation = context.archive != nullptr ? &expected : nullptr;
    const Outcome outcome = Run(limit);
    if (std::getenv("TARVEL_FUZZ_TRACE") != nullptr) Trace(outcome, expectation);
    runs.outcomes.push_back(outcome);
    runs.after.push_back(FileSystemNow());
    runs.filesExtracted.push_back(ExtractionState.FilesExtracted);
    runs.problems = Problems(outcome, context, expectation);
    if (!runs.problems.empty() || outcome.code != 0) break;
  }
  EndInput();
  return runs;
}

}  // namespace run_checks
