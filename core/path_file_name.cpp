#include "core/path_file_name.h"

#include "core/text_format.h"

const char* PathFileName(const char* path) {
  for (uint32_t i = TextLength(path); i > 1;) {
    --i;
    if (path[i] == '/' || path[i] == '\\') return path + i + 1;
  }
  return path;
}
