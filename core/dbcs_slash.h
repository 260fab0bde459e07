// The test that refuses a folder whose multibyte characters carry a slash or
// backslash byte: such a byte would split the path at the wrong place.
#pragma once

// Steps from one character of an ANSI string to the next, as the system's code page
// sees it (over both bytes of a double-byte character); never past the NUL.
typedef const char* (*NextCharacterFunction)(const char* character);

// 1 when the path holds a character of more than one byte whose first or second
// byte is '/' or '\'; 0 otherwise, and 0 for no path or an empty one.
int HasDbcsSlashUsing(const char* path, NextCharacterFunction nextCharacter);
