// Stepping through ANSI strings by character, as the system's code page sees them.
//
// On a double-byte code page (932, 936, 949, 950) a lead byte and the byte after it
// are one character, and that second byte may be any value from 0x40 up: ソ is
// 0x83 0x5C, ポ is 0x83 0x7C. Windows reads a path in the same code page, so such a
// second byte is part of its character there too, never a '\' or a '|'. Every rule
// that splits or checks a member name therefore steps by character and looks at
// separators, dots and refused characters only where a character begins.
//
// Why no second byte can make a separator or ".." lead out of the target folder: a
// dot, a colon, a '/', a blank and the NUL lie below 0x40, where no double-byte code
// page has second bytes; a lead byte followed by one of them forms no character, and a
// name that holds one is refused (BreaksCharacter). A second byte 0x5C is read as part
// of its character here and by Windows alike. Should a code page have no character for
// such a pair and Windows read it as two, the '\' it sees comes right after the lead
// byte's own character, so no ".." stands before it, and the component after it ends
// where ours does: a ".." there ends our component too, and the dot rule refuses it.
// On a single-byte code page no byte is a lead byte and every step is one byte.
#pragma once
#include <stdint.h>

// The character after the one at text: two bytes on for a lead byte followed by
// anything but the NUL, else one; text itself at the NUL.
const char* NextCharacter(const char* text);
inline char* NextCharacter(char* text) {
  return const_cast<char*>(NextCharacter(static_cast<const char*>(text)));
}

// 1 when the character at text is a lead byte whose next byte cannot complete it:
// a byte below 0x40, the NUL included.
int BreaksCharacter(const char* text);

// 1 when the character at text is a '/' or a '\' of its own.
inline int IsSeparatorCharacter(const char* text) { return *text == '/' || *text == '\\'; }

// The first separator character at or after text, or the NUL that ends it.
const char* NextSeparatorOrEnd(const char* text);
inline char* NextSeparatorOrEnd(char* text) {
  return const_cast<char*>(NextSeparatorOrEnd(static_cast<const char*>(text)));
}
