// The file that each disk of a spanned set carries: the program's own path with its
// extension replaced by ".EXE" or ".ZIP".
#pragma once
#include <stdint.h>

// The room for a volume path, NUL included.
constexpr uint32_t kVolumePathSize = 264;

// Writes programPath into out (size bytes) with everything from the last '.' of its
// last component onward replaced by ".EXE" (exe nonzero) or ".ZIP"; a last component
// without a '.' gets the extension appended. Returns 1 when the path fits, else 0 with
// out empty.
int FormVolumePath(char* out, uint32_t size, const char* programPath, int exe);
