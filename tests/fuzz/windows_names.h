// The names Windows makes as they stand, for the fuzz targets' checks: a path read in
// the system's code page as Windows converts it, and the rules of Windows names that a
// path the program asks for must keep. Written from those rules, independent of the
// program's own name rules.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace windows_names {

// The byte lengths (1 or 2) of the characters of text as the system's code page reads
// them: a lead byte and the byte after it are one character.
std::vector<uint32_t> CharacterLengths(const std::string& text);

// The path as Windows converts it from the system's code page: one UTF-16 code a
// character (a lead byte and the byte after it are one), '?' where the code page has no
// character (core/platform.h's WideCharacter is the host's model of the conversion).
std::u16string Converted(const std::string& path);

// The first rule of Windows names that the path breaks, "" when it keeps them all. After
// its root (a drive, "\\server\share", or a leading '\'), every component is not empty;
// holds no ':', '?', '*', '<', '>', '|', '"' or control character; does not end in a dot
// or a blank; and is no DOS device (CON, PRN, AUX, NUL, COM1-9 and LPT1-9, the
// superscripts 1 to 3 counting as digits, with or without an extension, trailing blanks
// before the extension dropped).
std::string BrokenRule(const std::string& path);

// The same rules for one component, as Windows converts it ("" when it keeps them).
std::string ComponentRule(const std::string& component);

}  // namespace windows_names
