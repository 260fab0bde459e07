// Trailing-slash rules and the last-component replacement for path strings.
// A slash is '/' or '\'; each rule says which of the two it looks at.
#pragma once
#include <stdint.h>

// Removes a final '\' from a path longer than 2 characters when the character
// before it is neither '\' nor ':' (so C:\ and a double backslash stay as they are).
void TrimTrailingSlash(char* path);

// Appends '\' unless the path already ends in '/' or '\'; an empty path becomes a
// lone '\'. The buffer must have room for one more character.
void AppendSlash(char* path);

// Replaces the path's last component (the text after the last '/' or '\' at index
// 1 or later, else the whole path) by name, when the result fits size bytes.
// Returns 1 when replaced, 0 when it would not fit (the path is then unchanged).
int ReplaceLastComponent(char* path, uint32_t size, const char* name);
