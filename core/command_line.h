// The command line: the argument string after the program's name, the "-info"
// switch, and the AUTO / NOAUTO switches with the folder after AUTO.
#pragma once

// The part of a process command line after the program's name. A quoted name
// ends at its closing quote, an unquoted one at the first space; that one
// character is stepped over. An empty (or missing) line gives the empty string.
char* ArgumentString(char* commandLine);

// 1 when "-info" (exact letter case) stands anywhere in the argument string.
int HasInfoSwitch(const char* arguments);

// Applies the first switch of the argument string: the first '-' or '/' anywhere,
// followed by at least as many characters as the shorter switch word. The word
// after it is upper-cased in place (bit 0x20 cleared up to the first space);
// a text that begins with noAutoWord clears Unattended, one that begins with
// autoWord sets it and takes the rest of the line (or the quoted text) as the
// TargetFolder, at most 260 characters. Both words match as prefixes.
void ApplySwitches(char* arguments, const char* autoWord, const char* noAutoWord);

// ApplySwitches with the message table's switch words "AUTO" and "NOAUTO".
void ParseCommandLine(char* arguments);
