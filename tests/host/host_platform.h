// Host stand-ins for the stub's platform (core/platform.h): memory from calloc, the
// archive as a byte vector, an in-memory file system with one drive list, scripted
// answers for the user's questions, and a record of what the portable code did.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/platform.h"

namespace host_io {

struct OutOfMemory {};

// Thrown where the stub jumps to its abort point: code 1 or 2, the box's text
// (empty for a jump without a box) and, for a read error, its code.
struct RunEnded {
  int code;
  std::string text;
  int readErrorCode;
};

// ---- the archive and the current output ----
extern std::vector<uint8_t> source;     // the archive's bytes
extern size_t source_position;
extern std::vector<uint8_t> written;    // every byte written to output files, in order
extern std::vector<int> flush_sizes;    // the size of each write

// ---- the system's ANSI code page ----
// 0 (the single-byte code page 1252, the default after Reset), 932 or 950: the lead
// bytes of Shift-JIS (0x81-0x9F, 0xE0-0xFC) or of Big5 (0x81-0xFE). WideCharacter
// knows enough of each to tell the bytes it has no character for.
extern int code_page;

// ---- memory ----
// Number of allocations that succeed before AllocateZeroed answers null; -1: never fails.
extern int fail_allocation_after;
// Blocks handed out by AllocateZeroed and not yet freed.
extern std::set<void*> live_blocks;

// ---- the file system: paths compared without regard to letter case ----
struct Entry {
  bool folder = false;
  std::vector<uint8_t> data;
  bool timesSet = false;
  uint16_t dosDate = 0;
  uint16_t dosTime = 0;
};
extern std::map<std::string, Entry> files;  // keyed by the path in upper case
extern std::string drives;                   // letters of the drives that exist
extern std::vector<std::string> log;         // "mkdir P", "create P", "times P"
// A write that writes fewer bytes than asked: the number of bytes it writes, or -1.
extern int short_write;

// ---- drive A: of a spanned set: disks with labels and volume files ----
struct Disk {
  bool labelled = true;                             // false: the drive reads as holding no volume
  std::string label;
  std::map<std::string, std::vector<uint8_t>> files;  // keyed by the path in upper case
};
extern std::vector<Disk> disks;        // the disks at hand
extern int inserted;                   // the disk in the drive (index into disks); -1: none
extern bool archive_open;              // false once CloseArchive has run and nothing was opened
// Each prompt's answer: the disk the user puts into the drive first (-1: none is
// changed) and the button (kAnswerAbort/Retry/Ignore, or 1 for OK and 0 for Cancel).
struct PromptAnswer {
  int insert;
  int answer;
};
extern std::deque<PromptAnswer> prompt_answers;  // in turn; when used up, Abort or Cancel
extern std::vector<std::string> prompts;         // "ARI text" or "OC text", in order
extern std::vector<std::string> volume_log;      // "label ROOT", "open PATH", "close", "seek N" (from the start)

// ---- the user ----
extern std::deque<int> overwrite_answers;   // kAnswerYes/No/Cancel, in turn (default No)
extern std::vector<std::string> questions;  // the overwrite questions asked
extern int abort_at_pump;                   // the pump that answers Yes to abort (1-based; 0: never)
extern int pumps;                           // pumps so far
extern uint32_t tick;                       // TickCount's last answer; never set back
extern uint32_t tick_step;                  // added to tick at each TickCount
extern std::vector<std::string> statuses;   // the Unzipping status shown, by DisplayName
extern std::vector<int> progress;           // ShowProgress positions; -1 - p before a question

// ---- a record of every platform call, for the fuzz targets ----
// Thrown by a platform call once the calls exceed call_limit: a run that goes on that
// long is looping.
struct TooManyCalls {};
extern uint64_t platform_calls;      // every platform call since ResetRun
extern uint64_t call_limit;          // 0: no limit
// Counts one platform call; past the limit the run is stopped where it stands.
void CountPlatformCall();
// Every path that the platform was asked to create a file at, stamp, make a folder of
// ("create", "times", "mkdir"), look at ("query") or open for reading ("open"), as
// asked, whether the call succeeded or not.
struct PathRequest {
  std::string what;
  std::string path;
};
extern std::vector<PathRequest> path_requests;
// Reads of the archive that returned fewer bytes than asked for (or -1) since the
// archive file was last closed.
extern int short_reads_on_volume;
// What the user's last answer asked for: 1 Cancel at the overwrite question; 2 Abort or
// Cancel at a disk prompt, or Yes at the abort question; 0 anything else.
extern int user_gave_up;
// When set, answers each disk prompt in place of prompt_answers: abortRetryIgnore tells
// the kind of prompt, text is its text. It may change `inserted` first.
extern int (*prompt_hook)(bool abortRetryIgnore, const char* text);

// Makes `input` the current member's data, empties the sink and the buffers, and makes
// the archive one that is not spanned, with drive A: empty.
void Reset(const std::vector<uint8_t>& input);
// Makes `archive` the archive at position 0 and resets the file system (drives C and Z,
// an existing folder C:\), the user's answers, the records and the run's counts.
void ResetRun(const std::vector<uint8_t>& archive);
std::string Key(const std::string& path);
bool Exists(const std::string& path);
}  // namespace host_io
