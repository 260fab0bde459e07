// The program-wide words that portable code reads and writes. Each exists once
// (core/program_words.cpp).
#pragma once

constexpr int kTargetFolderSize = 264;   // at most 260 characters and the NUL
constexpr int kMaxTargetFolderLength = 260;
constexpr int kMessageScratchSize = 500;
constexpr int kProgramPathSize = 261;   // at most 260 characters and the NUL

// The folder chosen for the run.
extern char TargetFolder[kTargetFolderSize];
// 1 in unattended mode, else 0.
extern int Unattended;
// 1: existing files are replaced without a question.
extern int OverwriteWithoutPrompting;
// The 500-byte buffer (allocated at start-up) into which every message with an
// argument is formatted.
extern char* MessageScratch;
// The program's own full path, its last component in long form; empty when the
// module path did not fit.
extern char ProgramPath[kProgramPathSize];
