// The last component of a path: the part after its last '/' or '\'.
#pragma once

// Scans backwards from the last character down to the second (index 1) for '/' or
// '\' and returns the position just after the first one found, else the path itself.
// A leading separator is never taken as one, a path ending in a separator yields its
// empty end, and an empty path yields itself.
const char* PathFileName(const char* path);
