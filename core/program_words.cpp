#include "core/program_words.h"

char TargetFolder[kTargetFolderSize];
int Unattended;
