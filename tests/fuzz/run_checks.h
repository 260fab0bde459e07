// What the run targets share: one extraction run on the host platform as the
// program's RunExtraction makes it, and the checks after it, which judge the run by
// the platform's record of it alone.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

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

// What was wrong with a finished run, "" when nothing:
// - a file created or stamped, or a folder made, anywhere but inside targetFolder or at
//   it, or a folder made anywhere else but on the way to it (the platform's record);
// - more platform calls than allowed;
// - an end other than 0, 1 after Cancel at the overwrite question, or 2 with a box or
//   after the user's abort; a read-error code that no reader uses;
// - 0 after a read of the archive came up short and no other volume followed it;
//   0 with an output file still open or with memory still allocated.
std::string Problems(const Outcome& outcome, const std::string& targetFolder);

// One input's runs into targetFolder: a run, and when it ends with 0 and secondRun is
// set, a second one (the dialog stays open and Unzip is pressed again), each judged by
// Problems; then nothing of the input is left behind (no password). Returns the first
// problems found, "" when none.
std::string RunOnceOrTwice(size_t inputSize, const std::string& targetFolder, bool secondRun);

}  // namespace run_checks
