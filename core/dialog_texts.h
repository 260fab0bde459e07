// The rules by which the main dialog composes its texts from the program's name
// and the configured command.
#pragma once
#include <stdint.h>

// Longest file name that the intro text shows; a longer one is replaced by a stand-in.
constexpr uint32_t kLongestIntroName = 24;
// Longest command that is appended to the command check box's label; a longer one
// is shown on its own line below the check box.
constexpr uint32_t kLongestLabelCommand = 10;

// The name for the intro text: the file name itself, or standIn when it is too long.
const char* IntroName(const char* fileName, const char* standIn);

// 1 when the command fits behind the check box's label, 0 when it needs its own line.
int CommandFitsLabel(const char* command);

// The check box's label: label, followed by the command when it fits there.
void ComposeCommandLabel(char* out, uint32_t size, const char* label, const char* command);
