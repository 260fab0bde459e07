#include "core/dialog_texts.h"

#include "core/text_format.h"

const char* IntroName(const char* fileName, const char* standIn) {
  return TextLength(fileName) > kLongestIntroName ? standIn : fileName;
}

int CommandFitsLabel(const char* command) {
  return TextLength(command) <= kLongestLabelCommand ? 1 : 0;
}

void ComposeCommandLabel(char* out, uint32_t size, const char* label, const char* command) {
  if (CommandFitsLabel(command))
    FormatText(out, size, "%s%s", label, command);
  else
    CopyText(out, size, label);
}
