// The last component of a path: the part after its last '/' or '\'.
#pragma once

// The position just after the path's last separator character, not counting its
// first character, else the path itself. Steps by character, so the second byte of a
// double-byte character is never taken for a separator. A leading separator is never
// taken as one, a path ending in a separator yields its empty end, and an empty path
// yields itself.
const char* PathFileName(const char* path);
