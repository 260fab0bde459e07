#include "core/volume_path.h"

#include "core/path_file_name.h"
#include "core/text_format.h"

int FormVolumePath(char* out, uint32_t size, const char* programPath, int exe) {
  const char* extension = exe ? ".EXE" : ".ZIP";
  const char* name = PathFileName(programPath);
  // Only the file name's own '.' counts: one in a folder name must not cut the path.
  uint32_t keep = TextLength(programPath);
  for (const char* c = name; *c != '\0'; ++c)
    if (*c == '.') keep = static_cast<uint32_t>(c - programPath);

  if (size == 0) return 0;
  if (static_cast<uint64_t>(keep) + TextLength(extension) + 1 > size) {
    out[0] = '\0';
    return 0;
  }
  for (uint32_t i = 0; i < keep; ++i) out[i] = programPath[i];
  CopyText(out + keep, size - keep, extension);
  return 1;
}
