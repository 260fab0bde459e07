/*
 * Builds a command line from a registered program's command and a quoted path, optionally ending
 * the path in zip.
 */
#include "core/archive_manager_line.h"

#include "core/text_format.h"

uint32_t RegisteredProgramLength(const char* registered) {
  uint32_t length = 0;
  // A quoted program keeps its closing quote: "a b.exe" %1 gives length 9. Unquoted, prog.exe %1
  // gives 8.
  if (registered[0] == '"') {
    length = 1;
    while (registered[length] != '\0' && registered[length] != '"') ++length;
    if (registered[length] == '"') ++length;
  } else {
    while (registered[length] != '\0' && registered[length] != ' ') ++length;
  }
  return length;
}

int BuildArchiveManagerLine(char* out, uint32_t size, const char* registered, const char* ownPath,
                            int openZipFile) {
  const uint32_t programLength = RegisteredProgramLength(registered);
  const uint32_t pathLength = TextLength(ownPath);
  // Program part, space, quote, path, quote, NUL.
  if (size == 0) return 0;
  // The 4 counts the space, two quotes and the NUL. The 64-bit sum cannot wrap.
  if (static_cast<uint64_t>(programLength) + pathLength + 4 > size) {
    out[0] = '\0';
    return 0;
  }
  uint32_t at = 0;
  for (uint32_t i = 0; i < programLength; ++i) out[at++] = registered[i];
  out[at++] = ' ';
  out[at++] = '"';
  for (uint32_t i = 0; i < pathLength; ++i) out[at++] = ownPath[i];
  // Overwrites the path's last three characters, so setup.exe becomes setup.zip.
  if (openZipFile && pathLength >= 3) {
    out[at - 3] = 'z';
    out[at - 2] = 'i';
    out[at - 1] = 'p';
  }
  out[at++] = '"';
  out[at] = '\0';
  return 1;
}
