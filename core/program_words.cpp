/*
 * Each program-wide word is defined once; only OverwriteWithoutPrompting starts nonzero.
 */
#include "core/program_words.h"

char TargetFolder[kTargetFolderSize];
int Unattended;
int OverwriteWithoutPrompting = 1;
char* MessageScratch;
char ProgramPath[kProgramPathSize];
