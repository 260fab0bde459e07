#include "core/path_file_name.h"

#include "core/ansi_characters.h"

const char* PathFileName(const char* path) {
  const char* name = path;
  if (*path == '\0') return path;
  // The first character is never taken as a separator.
  for (const char* c = NextCharacter(path); *c != '\0'; c = NextCharacter(c))
    if (IsSeparatorCharacter(c)) name = c + 1;
  return name;
}
