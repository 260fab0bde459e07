// The host side of core/platform.h for the unit tests (tests/host/host_platform.h).
#include "tests/host/host_platform.h"

#include <cstdlib>
#include <cstring>

#include "core/extraction_state.h"
#include "core/parameter_block.h"
#include "core/program_words.h"
#include "core/spanned_volumes.h"
#include "core/text_format.h"
#include "core/traditional_decryption.h"

// The host's parameter block: the archive starts at offset 0, and its members
// total 10,000,000 bytes for the progress position.
extern const volatile ParameterBlockRecord ParameterBlock = {
    {'H', 'V', 'Q', 1, 's', 'f', 'x', 2}, 0, 0, 0, 0, 10000000, 0, {0, 0}, 0, 1, 0, {}, 0};

namespace host_io {
// The archive bytes that ReadArchive serves, read from source_position. Reset fills it,
// OpenArchive replaces it with a file from the inserted disk, and CloseArchive empties it.
std::vector<uint8_t> source;
size_t source_position = 0;
// Every byte that WriteOutputFile stored, across all output files. flush_sizes keeps the count
// each write asked for, even when short_write stored fewer.
std::vector<uint8_t> written;
std::vector<int> flush_sizes;
// 0 and any value other than 932 or 950 mean no lead bytes, and bytes from 0x80 to 0x9F map
// through the 1252 table.
int code_page = 0;
// -1 never fails. With n > 0, n more allocations succeed and every later one returns null. For
// example, with 2 the first two calls succeed (2, then 1, then 0) and the third and each after it
// return null.
int fail_allocation_after = -1;
std::map<std::string, Entry> files;
std::string drives = "CZ";
std::vector<std::string> log;
// -2 stores and reports every byte. -1 stores nothing and returns -1. A value n of 0 or more
// stores n bytes and returns n.
int short_write = -2;
std::deque<int> overwrite_answers;
std::vector<std::string> questions;
// pumps is counted up before the compare, so the first call compares 1 and a value of 0 never
// aborts.
int abort_at_pump = 0;
int pumps = 0;
uint32_t tick = 0;
uint32_t tick_step = 0;
std::vector<std::string> statuses;
std::vector<int> progress;
// inserted is the index into disks of the disk in drive A:, and -1 means the drive is empty.
std::vector<Disk> disks;
int inserted = -1;
bool archive_open = true;
std::deque<PromptAnswer> prompt_answers;
std::vector<std::string> prompts;
std::vector<std::string> volume_log;
// With call_limit at 0 there is no limit. With a limit of 3, the fourth counted call throws
// TooManyCalls.
uint64_t platform_calls = 0;
uint64_t call_limit = 0;
std::vector<PathRequest> path_requests;
// Counts reads that returned fewer bytes than asked, or -1 because the archive was closed.
// CloseArchive sets it back to 0.
int short_reads_on_volume = 0;
// Each prompt and pump sets it. It is 2 after an abort or cancel from AskAbortRetryIgnore,
// AskOkCancel or a pump, 1 after a cancel from AskOverwrite, and 0 otherwise.
int user_gave_up = 0;
// When set, it answers both prompts instead of prompt_answers, and it gets true for the
// abort/retry/ignore prompt.
int (*prompt_hook)(bool abortRetryIgnore, const char* text) = nullptr;
// Blocks from AllocateZeroed not yet passed to FreeAllocated; whatever is left after a run was
// never freed.
std::set<void*> live_blocks;

namespace {
// The file that WriteOutputFile and SetOutputFileTimes act on; CreateOutputFile sets it.
std::string output_path;
char message_scratch[kMessageScratchSize];

// The buffers are static, so each call hands out the same storage. Only the cursors, counts and
// counters start again, and the CRC register starts at all ones.
void SetUpBuffers() {
  static uint8_t input_buffer[kIoBufferAllocation];
  static uint8_t output_buffer[kIoBufferAllocation];
  ExtractionStateRecord& s = ExtractionState;
  s.InputBuffer = input_buffer;
  s.OutputBuffer = output_buffer;
  s.InputCursor = input_buffer;
  s.InputCount = 0;
  s.OutputCursor = output_buffer;
  s.OutputCount = 0;
  s.MemoryMode = 0;
  s.CrcRegister = 0xFFFFFFFFu;
  s.BytesDone = 0;
  s.BytesAtLastUpdate = 0;
  s.PositionAtLastUpdate = 0;
  s.FilesExtracted = 0;
  s.OutputFile = 0;
  s.MemberDataMissing = 0;
  MessageScratch = message_scratch;
}

// The byte offsets where the path's characters begin, read in the current code page as
// Windows reads it: a lead byte and the byte after it are one character.
std::vector<size_t> CharacterStarts(const std::string& path) {
  // Each character's start is pushed before stepping over it, one byte or two. A lead byte in the
  // last position counts as a single character. For example, under code page 932, "\x81\x5Cx"
  // gives starts 0 and 2, so its 0x5C byte is the second half of a character and not a separator.
  std::vector<size_t> starts;
  for (size_t i = 0; i < path.size();) {
    starts.push_back(i);
    i += IsLeadByte(static_cast<uint8_t>(path[i])) && i + 1 < path.size() ? 2 : 1;
  }
  return starts;
}

bool IsSlash(char c) { return c == '\\' || c == '/'; }

// Only slashes found at character starts count. For example, "C:\\a\\b" gives "C:\\a", "C:\\a"
// gives "C:", and a name with no slash gives an empty string.
std::string Parent(const std::string& path) {
  size_t slash = std::string::npos;
  for (size_t at : CharacterStarts(path))
    if (IsSlash(path[at])) slash = at;
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool IsDrive(const std::string& path) {
  return path.size() == 2 && path[1] == ':' &&
         drives.find(static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])))) !=
             std::string::npos;
}

// Windows answers no match, and refuses to create, a path that ends in a slash.
bool EndsInSlash(const std::string& path) {
  const std::vector<size_t> starts = CharacterStarts(path);
  return !starts.empty() && starts.back() == path.size() - 1 && IsSlash(path.back());
}

// An empty parent and a bare drive such as "C:" count as existing folders. Any other path needs an
// entry marked as a folder.
bool FolderExists(const std::string& path) {
  if (path.empty() || IsDrive(path)) return true;
  auto found = files.find(Key(path));
  return found != files.end() && found->second.folder;
}

void RecordPath(const char* what, const std::string& path) { path_requests.push_back({what, path}); }
}  // namespace

// Letter case does not count, for single-byte characters; a double-byte character's
// second byte is kept as it is.
std::string Key(const std::string& path) {
  // For example, "c:\\abc" gives "C:\\ABC". Both bytes of a double-byte character are left as they
  // are.
  std::string key = path;
  const std::vector<size_t> starts = CharacterStarts(path);
  for (size_t i = 0; i < starts.size(); ++i) {
    // A character's width is the next start minus its own, or the rest of the string for the last
    // one.
    const bool single = (i + 1 < starts.size() ? starts[i + 1] : path.size()) - starts[i] == 1;
    if (single) key[starts[i]] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[starts[i]])));
  }
  return key;
}

// True for files and folders alike.
bool Exists(const std::string& path) { return files.count(Key(path)) != 0; }

void CountPlatformCall() {
  ++platform_calls;
  if (call_limit != 0 && platform_calls > call_limit) throw TooManyCalls{};
}

// Sets up a run over a single member's data. The input becomes the archive and the compressed
// size, and "C:\\member" is already open for output. The clock, drives, log, prompt hook and call
// counts are not touched here.
void Reset(const std::vector<uint8_t>& input) {
  source = input;
  source_position = 0;
  written.clear();
  flush_sizes.clear();
  fail_allocation_after = -1;
  code_page = 0;
  SetUpBuffers();
  MemberHeader.CompressedSize = static_cast<uint32_t>(input.size());
  PasswordNeeded = 0;
  // A file of its own for the member's output.
  files.clear();
  output_path = "C:\\member";
  files[Key(output_path)] = Entry();
  ExtractionState.OutputFile = 1;
  short_write = -2;
  // Not a spanned set; drive A: empty.
  disks.clear();
  inserted = -1;
  archive_open = true;
  prompt_answers.clear();
  prompts.clear();
  volume_log.clear();
  SpannedSet = 0;
  ExeVolumes = 0;
  CurrentVolume = 1;
}

// MemberHeader is reset after Reset runs, so the CompressedSize that Reset set is thrown away. The
// run starts with only the C: root known and no output file open.
void ResetRun(const std::vector<uint8_t>& archive) {
  Reset({});
  source = archive;
  MemberHeader = MemberHeaderRecord();
  files.clear();
  files[Key("C:\\")].folder = true;
  drives = "CZ";
  log.clear();
  overwrite_answers.clear();
  questions.clear();
  abort_at_pump = 0;
  pumps = 0;
  // The clock is never set back: like the stub's, it only moves on.
  tick_step = 1000;
  statuses.clear();
  progress.clear();
  output_path.clear();
  ExtractionState.OutputFile = 0;
  PasswordNeeded = 0;
  DescriptorFollows = 0;
  EnteredPassword = nullptr;
  OverwriteWithoutPrompting = 0;
  platform_calls = 0;
  call_limit = 0;
  path_requests.clear();
  short_reads_on_volume = 0;
  user_gave_up = 0;
  prompt_hook = nullptr;
}
}  // namespace host_io

using namespace host_io;

void* AllocateZeroed(uint32_t size) {
  CountPlatformCall();
  // A counter at 0 keeps failing, because only counts above 0 go down.
  if (fail_allocation_after == 0) return nullptr;
  if (fail_allocation_after > 0) --fail_allocation_after;
  void* block = std::calloc(1, size);
  if (block != nullptr) live_blocks.insert(block);
  return block;
}

// Counted, but never stops a run: it also serves the clean-up after one.
void FreeAllocated(void* block) {
  // platform_calls goes up directly rather than through CountPlatformCall, so the call limit can
  // never throw here.
  ++platform_calls;
  live_blocks.erase(block);
  std::free(block);
}

void FatalOutOfMemory() { throw OutOfMemory(); }

// Only code pages 932 and 950 have lead bytes, each with the ranges given here.
int IsLeadByte(uint8_t byte) {
  switch (code_page) {
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC) ? 1 : 0;
    case 950: return byte >= 0x81 && byte <= 0xFE ? 1 : 0;
    default: return 0;
  }
}

namespace {

// Code page 1252 where it differs from Latin-1: 0x80 to 0x9F. The five bytes it leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their own value, as Windows maps them.
constexpr uint16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Under 932, 0xA1 gives 0xFF61 and 0xDF gives 0xFF9F, and 0xFD to 0xFF give 0xF8F1 to 0xF8F3.
// Under the default, 0x80 gives 0x20AC and bytes from 0xA0 up keep their value.
int32_t SingleByteCharacter(uint8_t byte) {
  if (byte < 0x80) return byte;
  switch (code_page) {
    case 932:
      if (byte >= 0xA1 && byte <= 0xDF) return 0xFF61 + (byte - 0xA1);  // half-width katakana
      if (byte >= 0xFD) return 0xF8F1 + (byte - 0xFD);
      return byte == 0xA0 ? 0xF8F0 : byte;
    case 950:
      return byte == 0xFF ? 0xF8F8 : byte;
    default:
      return byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
  }
}

// A double-byte character: its second byte must lie in the code page's ranges, and a
// few rows that the code page leaves empty stand for its gaps. A character that exists
// gets a code in the CJK block, the same for the same bytes.
int32_t DoubleByteCharacter(uint8_t lead, uint8_t second) {
  bool exists = false;
  if (code_page == 932)
    exists = ((second >= 0x40 && second <= 0x7E) || (second >= 0x80 && second <= 0xFC)) && lead != 0x85 &&
             lead != 0x86 && lead != 0xEB && lead != 0xEC && lead != 0xEF;
  else if (code_page == 950)
    exists = ((second >= 0x40 && second <= 0x7E) || (second >= 0xA1 && second <= 0xFE)) && lead != 0xC8;
  // Example: code page 932, lead 0x88, second 0x9F gives (0x07 << 8 | 0x9F) = 0x79F, and 0x79F +
  // 0x4E00 = 0x559F. The lead byte is not checked here; WideCharacter checks it first.
  return exists ? 0x4E00 + (((lead - 0x81) << 8 | second) % 0x5000) : -1;
}

}  // namespace

// A lone lead byte, a two-byte text without a lead byte, and any other length all give -1.
int32_t WideCharacter(const char* text, uint32_t length) {
  const uint8_t first = static_cast<uint8_t>(text[0]);
  if (length == 1) return IsLeadByte(first) ? -1 : SingleByteCharacter(first);
  if (length != 2 || !IsLeadByte(first)) return -1;
  return DoubleByteCharacter(first, static_cast<uint8_t>(text[1]));
}

void FatalError(const char* text) { throw RunEnded{2, text, 0}; }

void JumpToAbortPoint(int code) { throw RunEnded{code, "", 0}; }

void AbortExtraction() { JumpToAbortPoint(2); }

// For example, ReadError(5) throws code 2 with the text "read error <5>" and carries 5 along.
void ReadError(int code) { throw RunEnded{2, "read error <" + std::to_string(code) + ">", code}; }

void HeaderCorrupt() { throw RunEnded{2, "header corrupt", 0}; }

// Example: a 10-byte source at position 8 with count 4 copies 2 bytes, counts a short read and
// leaves the position at 10.
int32_t ReadArchive(void* buffer, uint32_t count) {
  CountPlatformCall();
  if (!archive_open) {
    ++short_reads_on_volume;
    return -1;
  }
  const size_t available = source_position < source.size() ? source.size() - source_position : 0;
  const size_t got = count < available ? count : available;
  if (got < count) ++short_reads_on_volume;
  if (got > 0) std::memcpy(buffer, source.data() + source_position, got);
  source_position += got;
  return static_cast<int32_t>(got);
}

// Only seeks from the start are logged. A target past the end is accepted and later reads return
// 0. A negative target returns -1 and leaves the position unchanged.
int32_t SeekArchive(int32_t offset, int origin) {
  CountPlatformCall();
  if (!archive_open) return -1;
  if (origin == kSeekFromStart) volume_log.push_back("seek " + std::to_string(offset));
  int64_t base = origin == kSeekFromStart ? 0
                 : origin == kSeekFromCurrent ? static_cast<int64_t>(source_position)
                                              : static_cast<int64_t>(source.size());
  const int64_t target = base + offset;
  if (target < 0) return -1;
  source_position = static_cast<size_t>(target);
  return static_cast<int32_t>(target);
}

// Counted, but never stops a run.
void CloseArchive() {
  // A second close only counts the call and zeroes the short-read count.
  ++platform_calls;
  short_reads_on_volume = 0;
  if (!archive_open) return;
  archive_open = false;
  source.clear();
  source_position = 0;
  ExtractionState.ArchiveFile = 0;
  volume_log.push_back("close");
}

// The path is logged before the lookup, so failed opens show up in volume_log too. The name is
// matched without regard to case on the inserted disk, and the handle is 100 plus the disk's
// index.
int OpenArchive(const char* path) {
  CountPlatformCall();
  RecordPath("open", path);
  volume_log.push_back(std::string("open ") + path);
  if (inserted < 0) return 0;
  const Disk& disk = disks.at(static_cast<size_t>(inserted));
  auto found = disk.files.find(Key(path));
  if (found == disk.files.end()) return 0;
  source = found->second;
  source_position = 0;
  archive_open = true;
  ExtractionState.ArchiveFile = 100 + inserted;
  return 1;
}

int ReadVolumeLabel(const char* root, char* label, uint32_t size) {
  CountPlatformCall();
  volume_log.push_back(std::string("label ") + root);
  // The drive is A:, asked for by its root; any other name, the bare "A:" included,
  // names no volume.
  if (std::string(root) != "A:\\") return 0;
  if (inserted < 0 || !disks.at(static_cast<size_t>(inserted)).labelled) return 0;
  CopyText(label, size, disks.at(static_cast<size_t>(inserted)).label.c_str());
  return 1;
}

namespace {
// The next scripted answer, after putting its disk into the drive; none left: `none`.
int NextPromptAnswer(int none) {
  if (prompt_answers.empty()) return none;
  const PromptAnswer next = prompt_answers.front();
  prompt_answers.pop_front();
  if (next.insert >= 0) inserted = next.insert;
  return next.answer;
}
}  // namespace

int AskAbortRetryIgnore(const char* text) {
  CountPlatformCall();
  prompts.push_back(std::string("ARI ") + text);
  // With no hook and no scripted answers left, the answer is abort, so a retry loop nobody
  // scripted ends.
  const int answer = prompt_hook != nullptr ? prompt_hook(true, text) : NextPromptAnswer(kAnswerAbort);
  user_gave_up = answer == kAnswerAbort ? 2 : 0;
  return answer;
}

int AskOkCancel(const char* text) {
  CountPlatformCall();
  prompts.push_back(std::string("OC ") + text);
  // With nothing scripted the answer is 0, which counts as giving up.
  const int answer = prompt_hook != nullptr ? prompt_hook(false, text) : NextPromptAnswer(0);
  user_gave_up = answer == 0 ? 2 : 0;
  return answer;
}

// Fails for a name ending in a slash, a missing parent folder or a name that is a folder. An
// existing file is replaced with an empty entry.
int CreateOutputFile(const char* path) {
  CountPlatformCall();
  const std::string name = path;
  RecordPath("create", name);
  auto found = files.find(Key(name));
  if (EndsInSlash(name) || !FolderExists(Parent(name)) ||
      (found != files.end() && found->second.folder))
    return 0;
  files[Key(name)] = Entry();
  log.push_back("create " + name);
  output_path = name;
  ExtractionState.OutputFile = 1;
  return 1;
}

// Example: with short_write at 3 and count 10, three bytes are stored, 10 goes into flush_sizes
// and 3 is returned.
int32_t WriteOutputFile(const void* data, uint32_t count) {
  CountPlatformCall();
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  uint32_t stored = count;
  if (short_write >= -1) stored = short_write < 0 ? 0 : static_cast<uint32_t>(short_write);
  files[Key(output_path)].data.insert(files[Key(output_path)].data.end(), bytes, bytes + stored);
  written.insert(written.end(), bytes, bytes + stored);
  flush_sizes.push_back(static_cast<int>(count));
  return short_write >= -1 ? short_write : static_cast<int32_t>(count);
}

void SetOutputFileTimes(uint16_t dosDate, uint16_t dosTime) {
  CountPlatformCall();
  RecordPath("times", output_path);
  // files[] creates an entry if output_path names no known file.
  Entry& entry = files[Key(output_path)];
  entry.timesSet = true;
  entry.dosDate = dosDate;
  entry.dosTime = dosTime;
  log.push_back("times " + output_path);
}

// Counted, but never stops a run: the run's abort point calls it too.
void CloseOutputFile() {
  ++platform_calls;
  ExtractionState.OutputFile = 0;
}

// Returns 0 when found and 1 when not found or when the name ends in a slash. Only folders set
// *out, to 0x10; for files *out is left as it was.
int QueryPath(const char* path, uint32_t* out) {
  CountPlatformCall();
  const std::string name = path;
  RecordPath("query", name);
  if (EndsInSlash(name)) return 1;
  auto found = files.find(Key(name));
  if (found == files.end()) return 1;
  if (out != nullptr && found->second.folder) *out = 0x10;
  return 0;
}

// Returns 0 after making the folder, and 1 if the name ends in a slash, already exists or has no
// parent folder.
int MakeFolder(const char* path) {
  CountPlatformCall();
  const std::string name = path;
  RecordPath("mkdir", name);
  if (EndsInSlash(name) || Exists(name) || !FolderExists(Parent(name))) return 1;
  files[Key(name)].folder = true;
  log.push_back("mkdir " + name);
  return 0;
}

int DriveIsValid(const char* path) {
  CountPlatformCall();
  // Only the first character is looked at.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
  return drives.find(letter) != std::string::npos ? 1 : 0;
}

int AskOverwrite(const char* question) {
  CountPlatformCall();
  questions.push_back(question);
  // When no answers are queued, the answer is kAnswerNo.
  int answer = kAnswerNo;
  if (!overwrite_answers.empty()) {
    answer = overwrite_answers.front();
    overwrite_answers.pop_front();
  }
  user_gave_up = answer == kAnswerCancel ? 1 : 0;
  return answer;
}

int PumpAndCheckAbort() {
  CountPlatformCall();
  ++pumps;
  const int abort = pumps == abort_at_pump ? 1 : 0;
  user_gave_up = abort ? 2 : 0;
  return abort;
}

uint32_t TickCount() {
  CountPlatformCall();
  tick += tick_step;
  return tick;
}

void ShowUnzippingStatus() {
  CountPlatformCall();
  statuses.push_back(DisplayName);
}

void ShowProgress(uint16_t position) {
  CountPlatformCall();
  progress.push_back(position);
}

void ShowProgressBeforeQuestion(uint16_t position) {
  CountPlatformCall();
  // Positions shown before a question are stored as -1 - position, so 0 becomes -1 and 500 becomes
  // -501, apart from normal updates.
  progress.push_back(-1 - position);
}
