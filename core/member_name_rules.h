// Which member names may become paths under the target folder. Archive data is outside
// input: a refused name never reaches the file system.
#pragma once

// 1 when the member part of a name (the name less one leading slash) is refused:
// it begins with '/' or '\', also once its leading "." components are left out; it
// holds a ':' (a drive or an alternate data stream), a wildcard, one of < > | " or a
// control character; or one of its components (the pieces between '/' and '\') ends in
// a dot or a blank (which covers "..", and "..." or ".. " that Windows would read as
// "..") or is a DOS device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9 with the digits
// or the superscripts 1 to 3, CONIN$, CONOUT$, CLOCK$, in any case, with or without an
// extension); or it holds a character that Windows does not convert exactly from the
// system's code page (a lead byte that no second byte completes, or bytes the code
// page has no character for), so that the name would stand for another. A component
// of exactly "." before a separator is accepted (the target path leaves it out); an
// empty one, two separators in a row, is refused, as no folder can be made of it.
// Characters, not bytes, are checked (core/ansi_characters.h).
int MemberPartIsRefused(const char* part);
