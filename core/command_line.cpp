#include "core/command_line.h"

#include <stdint.h>

#include "core/program_words.h"
#include "core/text_format.h"

namespace {

// 1 when text begins with the first length bytes of word; stops at text's end.
int BeginsWith(const char* text, const char* word, uint32_t length) {
  for (uint32_t i = 0; i < length; ++i)
    if (text[i] != word[i]) return 0;  // text's NUL differs from every letter of word
  return 1;
}

}  // namespace

char* ArgumentString(char* commandLine) {
  static char empty[1];
  if (commandLine == nullptr || commandLine[0] == '\0') return empty;
  char ending = commandLine[0] == '"' ? '"' : ' ';
  char* p = commandLine + 1;
  while (*p != '\0' && *p != ending) ++p;
  if (*p == ending) ++p;
  return p;
}

int HasInfoSwitch(const char* arguments) {
  for (const char* p = arguments; *p != '\0'; ++p)
    if (BeginsWith(p, "-info", 5)) return 1;
  return 0;
}

void ApplySwitches(char* arguments, const char* autoWord, const char* noAutoWord) {
  uint32_t autoLength = TextLength(autoWord);
  uint32_t noAutoLength = TextLength(noAutoWord);
  uint32_t shorter = autoLength < noAutoLength ? autoLength : noAutoLength;
  if (shorter == 0) return;

  char* p = arguments;
  while (*p != '\0' && *p != '-' && *p != '/') ++p;
  if (*p == '\0') return;
  char* rest = p + 1;
  if (TextLength(rest) < shorter) return;

  // Upper-case the switch word: every byte up to the first space loses bit 0x20.
  for (char* c = rest; *c != '\0' && *c != ' '; ++c) *c = static_cast<char>(*c & ~0x20);

  if (BeginsWith(rest, noAutoWord, noAutoLength)) {
    Unattended = 0;
    return;
  }
  if (!BeginsWith(rest, autoWord, autoLength)) return;

  Unattended = 1;
  char* folder = rest + autoLength;
  while (*folder == ' ') ++folder;
  if (*folder == '\0') return;
  int quoted = 0;
  if (*folder == '"') {
    quoted = 1;
    ++folder;
  }
  CopyText(TargetFolder, kMaxTargetFolderLength + 1, folder);
  if (quoted) {
    for (char* c = TargetFolder; *c != '\0'; ++c) {
      if (*c == '"') {
        *c = '\0';
        break;
      }
    }
  }
}
