#include "core/dbcs_slash.h"

namespace {
bool IsSlashByte(char c) {
  return c == '/' || c == '\\';
}
}  // namespace

int HasDbcsSlashUsing(const char* path, NextCharacterFunction nextCharacter) {
  if (path == nullptr || *path == '\0') return 0;
  for (const char* character = path; *character != '\0';) {
    const char* next = nextCharacter(character);
    // Single-byte slashes are ordinary separators; only multibyte characters count.
    if (next - character > 1 && (IsSlashByte(character[0]) || IsSlashByte(character[1])))
      return 1;
    // A step that does not advance would never end; such a string has nothing more to read.
    if (next <= character) break;
    character = next;
  }
  return 0;
}
