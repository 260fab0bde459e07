/*
 * Sorts the command's file into a full path, a bare name or a relative path, and prefixes a
 * relative path with ".\" unless it already begins with "." or ".." and a slash.
 */
#include "core/command_file.h"

#include "core/ansi_characters.h"
#include "core/text_format.h"

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool HasSeparatorOrColon(const char* text) {
  for (const char* c = text; *c != '\0'; c = NextCharacter(c))
    if (IsSeparatorCharacter(c) || *c == ':') return true;
  return false;
}

// "." or "..", then a slash.
bool StartsAtCurrentFolder(const char* command) {
  const char* c = command;
  if (*c == '.') ++c;
  if (*c == '.') ++c;
  // Requiring c != command means at least one dot was taken; "...\x" stops at the third dot, which
  // is no separator, so it gets the prefix.
  return c != command && IsSeparatorCharacter(c);
}

}  // namespace

int ClassifyCommandFile(const char* command) {
  if (IsSeparatorCharacter(command)) return kCommandFullPath;
  if (IsLetter(command[0]) && command[1] == ':') return kCommandFullPath;
  return HasSeparatorOrColon(command) ? kCommandRelativePath : kCommandBareName;
}

int RelativeCommandPath(const char* command, char* out, uint32_t size) {
  const char* prefix = StartsAtCurrentFolder(command) ? "" : ".\\";
  // The formatted count must equal both lengths added together; any other count is taken as a cut
  // path, and 0 is returned.
  return FormatText(out, size, "%s%s", prefix, command) == TextLength(prefix) + TextLength(command) ? 1 : 0;
}
