// The program-wide words that portable code reads and writes: the target folder
// and the unattended mode. Both exist once (core/program_words.cpp).
#pragma once

constexpr int kTargetFolderSize = 264;   // at most 260 characters and the NUL
constexpr int kMaxTargetFolderLength = 260;

extern char TargetFolder[kTargetFolderSize];
extern int Unattended;                   // 1 in unattended mode, else 0
