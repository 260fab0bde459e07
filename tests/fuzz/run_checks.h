// What the run targets share: one extraction run on the host platform as the
// program's RunExtraction makes it, and the checks after it, which judge the run by
// the platform's record of it and, where the archive stands in one piece, by an
// independent reading of that archive (expected_run.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "tests/fuzz/expected_run.h"

namespace run_checks {

struct Outcome {
  int code = 0;            // 0: the walk reached its end; else the abort point's code
  std::string text;        // the failure box's text, "" for none
  int readError = 0;       // the read-error code, 0 for none
  bool looping = false;    // stopped after more platform calls than the input allows
  size_t blocksLeft = 0;   // memory blocks allocated by the run and not freed by it
};

// What every run needs once: the CRC table, the record signatures, the decoder's
// window and its fixed tables (built on first use and kept for good).
void PrepareProcess();

// The overwrite answers of a settings byte: four, two bits each (0 or 3 Yes, 1 No,
// 2 Cancel); later questions are answered No.
void ScriptOverwriteAnswers(uint8_t answers);

// The password of a length byte and the bytes after it (at most 12, up to a NUL; none
// when it is empty), and the system's code page from the length byte's bits 4-5.
void EnterPasswordAndCodePage(const uint8_t* lengthAndBytes);

// One run: the walk from the archive's start under the run's abort point, with at
// most `callLimit` platform calls. After a jump the output file is closed; memory the
// jump left allocated is freed, as the program's end frees it.
Outcome Run(uint64_t callLimit);

// What the checks know of an input beyond the platform's record. Made by Prepare once
// the input's archive, target folder, answers, password and code page are set up.
struct Context {
  std::string targetFolder;
  // The archive in one piece, read independently for what the runs must make; null
  // for a spanned set split at any byte, which no one-piece reading describes.
  const reference_reader::Bytes* archive = nullptr;
  reference_reader::Reading reading;
  std::deque<int> answers;  // the overwrite answers still to come, as the reading plays them
};
// carriedEnd: the end record's offset that the run's program carries (0: none), for the
// reading's end of the walk.
Context Prepare(const std::string& targetFolder, const reference_reader::Bytes* archive, uint32_t carriedEnd);

// What was wrong with a finished run, "" when nothing:
// - a path asked to be created, stamped, made or looked up that breaks a rule of Windows
//   names (windows_names.h), or that lies outside the target folder (folders on the way
//   to it may be made and looked up);
// - more platform calls than allowed;
// - an end other than 0, 1 after Cancel at the overwrite question, or 2 with a box or
//   after the user's abort; a read-error code that no reader uses;
// - 0 after a read of the archive came up short and no other volume followed it;
//   0 with an output file still open or with memory still allocated.
// With an expectation (the archive in one piece):
// - a folder or file made that no member up to the one that stops the run may make;
// - 0 where the reading says the run cannot succeed, or with files, folders, bytes,
//   times or a count of files extracted other than the reading gives;
// - the box of a walk that ends away from the carried end record where the reading does
//   not end it so, or another end where it does.
std::string Problems(const Outcome& outcome, const Context& context, const expected_run::Expectation* expected);

// The file system of the host platform as the expectations model it.
expected_run::FileSystem FileSystemNow();

// An input's runs: one, and when it ends with 0 and secondRun is set, a second one (the
// dialog stays open and Unzip is pressed again), each judged by Problems; then nothing
// of the input is left behind (no password).
struct Runs {
  std::string problems;        // the first problems found, "" when none
  std::vector<Outcome> outcomes;
  std::vector<expected_run::FileSystem> after;  // the file system after each run
  std::vector<int> filesExtracted;
};
Runs RunOnceOrTwice(size_t inputSize, Context& context, bool secondRun);

}  // namespace run_checks
