/*
 * In-place edits of NUL-terminated path strings; ReplaceLastComponent finds the last component
 * with PathFileName and overwrites the path from there.
 */
#include "core/path_rules.h"

#include "core/path_file_name.h"

#include "core/text_format.h"

void TrimTrailingSlash(char* path) {
  uint32_t length = TextLength(path);
  if (length > 2 && path[length - 1] == '\\' && path[length - 2] != '\\' && path[length - 2] != ':')
    path[length - 1] = '\0';
}

void AppendSlash(char* path) {
  uint32_t length = TextLength(path);
  if (length == 0 || (path[length - 1] != '/' && path[length - 1] != '\\')) {
    path[length] = '\\';
    path[length + 1] = '\0';
  }
}

int ReplaceLastComponent(char* path, uint32_t size, const char* name) {
  uint32_t start = static_cast<uint32_t>(PathFileName(path) - path);
  // Example: "a\b.txt" gives start 2, and the name "c.dat" then needs 2 + 5 + 1 = 8 bytes with its
  // NUL.
  if (start + TextLength(name) + 1 > size) return 0;
  CopyText(path + start, size - start, name);
  return 1;
}
